/*
 * Draws the shared panel and text in immediate mode, handing each shape to the engine's Gui
 * without keeping any state.
 */
#include "ads/house_ad_style.h"

#include "engine/render/gui.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace starlane::house_style {

void panel(const eng::Rect& r, eng::Color fill, float scale) {
  // Painted back to front: the whole rectangle in the border colour, the fill inset by b, then the
  // accent on top. At scale 1 the border is 2 pixels and the accent 3; neither goes below 1.
  const float b = std::max(1.0f, std::round(2 * scale));
  eng::Gui::fill(r, kBorder);
  eng::Gui::fill({r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b}, fill);
  eng::Gui::fill({r.x + b, r.y + b, r.w - 2 * b, std::max(1.0f, std::round(3 * scale))}, kAccent);
}

void text(std::string_view s, eng::Vec2 at, float pixelSize, eng::Color color, bool bold, eng::TextAnchor anchor,
          float maxWidth) {
  eng::TextDraw t;
  t.text = std::string(s);
  t.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  if (maxWidth > 0) {
    float widest = 0;
    for (std::size_t from = 0; from <= s.size();) {
      const std::size_t to = std::min(s.find('\n', from), s.size());
      widest = std::max(widest, eng::approximateLineSize(t.font, pixelSize, s.substr(from, to - from)).x);
      from = to + 1;
    }
    // The widest line sets one size for all lines: 400 pixels estimated against a limit of 300
    // turns size 20 into 15.
    if (widest > maxWidth) pixelSize *= maxWidth / widest;
  }
  t.pixelSize = pixelSize;
  t.color = color;
  t.position = at;
  t.anchor = anchor;
  // Left anchors align the lines left; every other anchor centres them.
  t.alignment = anchor == eng::TextAnchor::MiddleLeft || anchor == eng::TextAnchor::UpperLeft ||
                        anchor == eng::TextAnchor::LowerLeft
                    ? eng::TextAlignment::Left
                    : eng::TextAlignment::Center;
  eng::Gui::text(std::move(t));
}

}  // namespace starlane::house_style
