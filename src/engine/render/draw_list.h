#pragma once
// One frame's drawing, in the order it happens: what the render system builds from the cameras,
// renderers and the interface pass, and what a backend turns into pixels. Positions are pixels
// from the top-left corner of the screen.
//
// Quads that follow each other with the same texture and blend mode share one command, so the
// backend issues one draw call per run of a texture.

#include "engine/core/math.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SpriteSource;

enum class BlendMode : std::uint8_t { Alpha, Additive };

// A source image at one rasterising density: pixel size = native size x 2^(level / 2).
// A null source is plain white (flat colours).
struct TextureId {
  const SpriteSource* source = nullptr;
  int level = 0;
  constexpr bool operator==(const TextureId&) const = default;
};

// The density level that gives at least `scale` pixels per native pixel.
int densityLevelFor(float scale);
float densityScale(int level);

struct Vertex {
  Vec2 position;
  Vec2 uv;  // 0..1 across the whole source image, (0, 0) at its top-left
  Color color;
};

enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class TextAlignment : std::uint8_t { Left, Center, Right };

struct TextDraw {
  std::string text;  // lines split at '\n'
  std::string font;  // "DejaVuSans", "DejaVuSans-Bold"
  float pixelSize = 16;  // em height in pixels
  Color color;
  Vec2 position;  // the anchor point
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
  float rotation = 0;  // degrees, counter-clockwise on screen
  Vec2 scale{1, 1};    // negative mirrors
};

// One line of a text block: its top-left corner relative to the anchor point (y down, before the
// text's rotation and scale) and its size, in pixels.
struct TextLine {
  std::string_view text;
  Vec2 offset;
  Vec2 size;
};
// Text metrics without a font: the DejaVu fonts' average advance and baseline distance.
Vec2 approximateLineSize(std::string_view font, float pixelSize, std::string_view line);
float approximateLineSkip(float pixelSize);

// Lays out a text block from line widths (measure) and the baseline distance (lineSkip).
template <class Measure>
std::vector<TextLine> layoutText(const TextDraw& t, Measure&& measure, float lineSkip);

struct DrawCommand {
  enum class Kind : std::uint8_t { Clip, Clear, Quads, Text };
  Kind kind = Kind::Quads;
  Rect rect;  // Clip, Clear (an empty Clip rectangle clears the clip)
  Color color;  // Clear
  TextureId texture;  // Quads
  BlendMode blend = BlendMode::Alpha;
  std::uint32_t first = 0;  // Quads: first vertex; Text: index into texts
  std::uint32_t count = 0;  // Quads: vertex count (4 per quad)
};

class DrawList {
 public:
  int width = 0;
  int height = 0;
  std::vector<Vertex> vertices;
  std::vector<DrawCommand> commands;
  std::vector<TextDraw> texts;

  void reset(int w, int h);
  void clip(const Rect& pixels);
  void clear(const Rect& pixels, Color color);
  // Corners in order top-left, top-right, bottom-right, bottom-left of the image.
  void quad(TextureId texture, BlendMode blend, const Vertex (&corners)[4]);
  void rect(const Rect& pixels, Color color);
  void text(TextDraw draw);

  std::size_t quadCount() const { return vertices.size() / 4; }
  std::size_t batchCount() const;
};

template <class Measure>
std::vector<TextLine> layoutText(const TextDraw& t, Measure&& measure, float lineSkip) {
  std::vector<TextLine> lines;
  std::string_view rest = t.text;
  while (true) {
    std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    lines.push_back({line, {}, measure(line)});
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  const float step = lineSkip * t.lineSpacing;
  float width = 0;
  for (const auto& l : lines) width = std::max(width, l.size.x);
  const float height = step * static_cast<float>(lines.size() - 1) + lineSkip;
  const int a = static_cast<int>(t.anchor);
  const float left = (a % 3 == 0) ? 0 : (a % 3 == 1) ? -width * 0.5f : -width;
  const float top = (a / 3 == 0) ? 0 : (a / 3 == 1) ? -height * 0.5f : -height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine& l = lines[i];
    float x = left;
    if (t.alignment == TextAlignment::Center) x += (width - l.size.x) * 0.5f;
    else if (t.alignment == TextAlignment::Right) x += width - l.size.x;
    l.offset = {x, top + step * static_cast<float>(i)};
  }
  return lines;
}

}  // namespace eng
