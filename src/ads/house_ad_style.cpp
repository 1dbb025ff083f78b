#include "ads/house_ad_style.h"

#include "engine/render/gui.h"

#include <algorithm>
#include <string>

namespace starlane::house_style {

void panel(const eng::Rect& r, eng::Color fill, float scale) {
  const float b = std::max(1.0f, std::round(2 * scale));
  eng::Gui::fill(r, kBorder);
  eng::Gui::fill({r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b}, fill);
  eng::Gui::fill({r.x + b, r.y + b, r.w - 2 * b, std::max(1.0f, std::round(3 * scale))}, kAccent);
}

void text(std::string_view s, eng::Vec2 at, float pixelSize, eng::Color color, bool bold, eng::TextAnchor anchor) {
  eng::TextDraw t;
  t.text = std::string(s);
  t.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  t.pixelSize = pixelSize;
  t.color = color;
  t.position = at;
  t.anchor = anchor;
  t.alignment = anchor == eng::TextAnchor::MiddleLeft || anchor == eng::TextAnchor::UpperLeft ||
                        anchor == eng::TextAnchor::LowerLeft
                    ? eng::TextAlignment::Left
                    : eng::TextAlignment::Center;
  eng::Gui::text(std::move(t));
}

}  // namespace starlane::house_style
