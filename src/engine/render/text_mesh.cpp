/*
 * Draws text objects and works out their world bounds. Drawing only fills in a text request, with
 * size, rotation and mirroring taken from the transform, and leaves the layout to the draw list's
 * consumer. Bounds need the layout at once, so blockSizeEm measures the lines at a fixed size and
 * caches the result in ems, which emHeight then converts to world units. The loaders at the top
 * accept anchors and alignments by name or by index.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/accessibility.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The position in the table becomes the enum value, so the order must match the enum. bounds()
// also relies on it: index % 3 is the column, index / 3 the row.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr const char* kAlignmentNames[] = {"Left", "Center", "Right"};
constexpr float kMeasureSize = 100;  // pixel size text is measured at for world bounds


// Takes a name or an index from 0 to N - 1. Anything else reports an error and leaves `out`
// untouched.
template <class E, std::size_t N>
bool loadNamed(const nlohmann::json& j, E& out, LoadContext& ctx, const char* const (&names)[N], const char* what) {
  if (j.is_string())
    for (std::size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(N)) {
    out = static_cast<E>(j.get<int>());
    return true;
  }
  ctx.error(std::string("expected a text ") + what + " such as \"" + names[0] + "\"");
  return false;
}
}  // namespace

bool FieldTraits<TextAnchor>::load(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx) {
  return loadNamed(j, out, ctx, kAnchorNames, "anchor");
}
bool FieldTraits<TextAlignment>::load(const nlohmann::json& j, TextAlignment& out, LoadContext& ctx) {
  return loadNamed(j, out, ctx, kAlignmentNames, "alignment");
}

TextMesh::TextMesh() = default;

void TextMesh::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("text", &TextMesh::text)
      .add("characterSize", &TextMesh::characterSize)
      .add("fontSize", &TextMesh::fontSize)
      .add("color", &TextMesh::color)
      .add("anchor", &TextMesh::anchor)
      .add("alignment", &TextMesh::alignment)
      .add("lineSpacing", &TextMesh::lineSpacing)
      .add("font", &TextMesh::font)
      .add("hudText", &TextMesh::hudText);
}

float TextMesh::emHeight() const {
  // A font size of 0 or less falls back to the default: characterSize 1 then gives 1 x 16 x 0.1 =
  // 1.6 units.
  const float em = characterSize * static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize) * 0.1f;
  // Scaling here reaches both bounds() and draw(), so the two stay in step.
  return hudText ? em * Accessibility::hudTextScale() : em;
}

bool TextMesh::hasContent() const { return !text.empty(); }

Vec2 TextMesh::blockSizeEm() const {
  RenderSystem* rs = renderSystem();
  // Used only as a cache key. Sizes approximated without a render system are measured again once a
  // backend is there.
  const void* measurer = rs ? static_cast<const void*>(rs->backend()) : nullptr;
  Measured& c = measured_;
  // Character size and font size are not compared, because the cached size is in ems and does not
  // depend on them.
  if (c.valid && c.measurer == measurer && c.lineSpacing == lineSpacing && c.text == text && c.font == font)
    return c.size;
  TextDraw t;
  t.text = text;
  t.font = font;
  t.lineSpacing = lineSpacing;
  auto measure = [&](std::string_view line) {
    return rs ? rs->measureLine(font, kMeasureSize, line) : approximateLineSize(font, kMeasureSize, line);
  };
  float skip = rs ? rs->lineSkip(font, kMeasureSize) : approximateLineSkip(kMeasureSize);
  auto lines = layoutText(t, measure, skip);
  float w = 0, h = 0;
  for (const auto& l : lines) {
    // The block is as wide as its widest line and reaches one line skip below the offset of its
    // lowest.
    w = std::max(w, l.size.x);
    h = std::max(h, l.offset.y + skip);
  }
  c.text = text;
  c.font = font;
  c.lineSpacing = lineSpacing;
  c.measurer = measurer;
  c.valid = true;
  c.size = {w / kMeasureSize, h / kMeasureSize};
  return c.size;
}

Bounds TextMesh::bounds() const {
  const Affine m = transform().localToWorld();
  if (text.empty()) return {m.t, {0, 0, 0}};
  Vec2 size = blockSizeEm() * emHeight();
  const int a = static_cast<int>(anchor);
  // Places the block around the origin. MiddleRight is 5: 5 % 3 = 2 puts left at -size.x, 5 / 3 =
  // 1 puts bottom at -size.y / 2.
  float left = (a % 3 == 0) ? 0 : (a % 3 == 1) ? -size.x * 0.5f : -size.x;
  float bottom = (a / 3 == 0) ? -size.y : (a / 3 == 1) ? -size.y * 0.5f : 0;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (Vec3 c : {Vec3{left, bottom, 0}, Vec3{left + size.x, bottom, 0}, Vec3{left + size.x, bottom + size.y, 0},
                 Vec3{left, bottom + size.y, 0}}) {
    Vec3 w = m.apply(c);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void TextMesh::draw(DrawContext& ctx) const {
  Color c = Color::multiply(color, material_.color());
  if (text.empty() || c.a <= 0) return;
  const Transform& t = transform();
  Vec3 s = t.lossyScale();
  float pixelSize = emHeight() * std::fabs(s.y) * ctx.pixelsPerUnit;
  // Text under one pixel high is dropped.
  if (pixelSize < 1) return;
  TextDraw d;
  d.text = text;
  d.font = font;
  d.pixelSize = pixelSize;
  d.color = c;
  d.position = ctx.toPixels(t.position());
  d.anchor = anchor;
  d.alignment = alignment;
  d.lineSpacing = lineSpacing;
  d.rotation = t.eulerAngles().z + ctx.viewRotation;
  // The pixel size already holds the vertical scale, so x carries only the ratio and the signs
  // carry mirroring: a scale of (-3, 2) gives (-1.5, 1).
  d.scale = {(s.x < 0 ? -1.0f : 1.0f) * (s.y != 0 ? std::fabs(s.x / s.y) : 1.0f), s.y < 0 ? -1.0f : 1.0f};
  ctx.list->text(std::move(d));
}

}  // namespace eng
