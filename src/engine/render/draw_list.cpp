/*
 * Records a frame as commands in call order, while quad corners and texts sit in side arrays that
 * the commands index through `first`. That order is the painting order, so a quad may join the
 * last command but not an earlier one. The density helpers choose how finely an image is
 * rasterised, and the text helpers estimate sizes from character counts.
 */
#include "engine/render/draw_list.h"

#include "engine/render/render_backend.h"

#include <cmath>

namespace eng {

int densityLevelFor(float scale) {
  // Written as a negation so that NaN is caught along with zero and negative scales.
  if (!(scale > 0)) return 0;
  // Steps of the square root of two: never more than 41 % larger than needed.
  return static_cast<int>(std::ceil(2.0f * std::log2(scale) - 1e-4f));
}

float densityScale(int level) { return std::exp2(static_cast<float>(level) * 0.5f); }

void DrawList::reset(int w, int h) {
  width = w;
  height = h;
  vertices.clear();
  commands.clear();
  texts.clear();
}

void DrawList::clip(const Rect& pixels) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clip;
  c.rect = pixels;
  commands.push_back(c);
}

void DrawList::clear(const Rect& pixels, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Clear;
  c.rect = pixels;
  c.color = color;
  commands.push_back(c);
}

void DrawList::quad(TextureId texture, BlendMode blend, const Vertex (&corners)[4]) {
  // A clip, clear or text in between ends the run, even if the next quad has the same texture and
  // blend.
  if (commands.empty() || commands.back().kind != DrawCommand::Kind::Quads || !(commands.back().texture == texture) ||
      commands.back().blend != blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quads;
    c.texture = texture;
    c.blend = blend;
    // Taken before the corners are appended, so it points at this run's first vertex; two merged
    // quads end with a count of 8.
    c.first = static_cast<std::uint32_t>(vertices.size());
    commands.push_back(c);
  }
  vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
  commands.back().count += 4;
}

void DrawList::rect(const Rect& r, Color color) {
  const Vertex v[4] = {{{r.x, r.y}, {0, 0}, color},
                       {{r.x + r.w, r.y}, {1, 0}, color},
                       {{r.x + r.w, r.y + r.h}, {1, 1}, color},
                       {{r.x, r.y + r.h}, {0, 1}, color}};
  // The default texture id has a null source, so neighbouring flat rectangles merge into one
  // command.
  quad({}, BlendMode::Alpha, v);
}

void DrawList::text(TextDraw draw) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  // The index must be read before the push to name the new entry.
  c.first = static_cast<std::uint32_t>(texts.size());
  texts.push_back(std::move(draw));
  commands.push_back(c);
}

std::size_t DrawList::batchCount() const {
  std::size_t n = 0;
  for (const auto& c : commands)
    if (c.kind == DrawCommand::Kind::Quads || c.kind == DrawCommand::Kind::Text) ++n;
  return n;
}

// DejaVu Sans: about 0.6 em per character, 1.164 em between baselines.
Vec2 approximateLineSize(std::string_view font, float pixelSize, std::string_view line) {
  std::size_t chars = 0;
  for (unsigned char ch : line)
    if ((ch & 0xC0) != 0x80) ++chars;  // count code points, not bytes
  float advance = font.find("Bold") != std::string_view::npos ? 0.66f : 0.6f;
  // Ten characters at 20 pixels in the regular face come to 120 wide and 23.28 high.
  return {static_cast<float>(chars) * advance * pixelSize, approximateLineSkip(pixelSize)};
}

float approximateLineSkip(float pixelSize) { return 1.164f * pixelSize; }

Vec2 RenderBackend::measureLine(std::string_view font, float pixelSize, std::string_view line) {
  return approximateLineSize(font, pixelSize, line);
}

float RenderBackend::lineSkip(std::string_view /*font*/, float pixelSize) { return approximateLineSkip(pixelSize); }

}  // namespace eng
