#pragma once
// The interface palette (assets/STYLE.md) and the few drawing steps the house
// ads and the wait overlay share, in screen pixels.

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

#include <string_view>

namespace starlane::house_style {

constexpr eng::Color rgb(unsigned hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

inline constexpr eng::Color kSpace = rgb(0x070b1a);
inline constexpr eng::Color kPanel = rgb(0x0d1430);
inline constexpr eng::Color kPanelLight = rgb(0x1a2550);
inline constexpr eng::Color kBorder = rgb(0x9fc4ff);
inline constexpr eng::Color kText = rgb(0xeef6ff);
inline constexpr eng::Color kAccent = rgb(0x5fd7ff);
inline constexpr eng::Color kHot = rgb(0xffd34d);
inline constexpr eng::Color kDisabled = rgb(0x5a6280);

// A panel: fill, a one-pixel-per-360-lines border and an accent line along its top.
void panel(const eng::Rect& r, eng::Color fill, float scale);
// Text with its anchor point at `at`; a line wider than `maxWidth` (pixels, 0: any) is set smaller.
void text(std::string_view s, eng::Vec2 at, float pixelSize, eng::Color color, bool bold,
          eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter, float maxWidth = 0);

}  // namespace starlane::house_style
