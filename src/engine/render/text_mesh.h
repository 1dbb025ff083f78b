#pragma once
// Text in the world, in the DejaVu fonts. One em is characterSize x fontSize / 10 world units
// (fontSize 0 means 16), so characterSize 0.1 with fontSize 30 gives 0.3-unit letters.
// Lines split at '\n'; the anchor says which point of the text block sits at the object's position.

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

#include <string>

namespace eng {

template <>
struct FieldTraits<TextAnchor> {
  static bool load(const nlohmann::json& j, TextAnchor& out, LoadContext& ctx);
};
template <>
struct FieldTraits<TextAlignment> {
  static bool load(const nlohmann::json& j, TextAlignment& out, LoadContext& ctx);
};

class TextMesh : public Renderer {
  STARLANE_COMPONENT(TextMesh, Renderer)
 public:
  TextMesh();  // out of line: many member initialisers
  static void declareFields(FieldList& f);
  static constexpr int kDefaultFontSize = 16;

  std::string text;
  float characterSize = 1;
  int fontSize = 0;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
  std::string font = "DejaVuSans";
  // A text of the HUD: drawn larger by the player's HUD text size setting (accessibility.h).
  bool hudText = false;

  // Letter height in world units before the object's scale.
  float emHeight() const;
  Bounds bounds() const override;
  bool hasContent() const override;
  void draw(DrawContext& ctx) const override;

  // Size of the text block in ems (width, height).
  Vec2 blockSizeEm() const;

 private:
  // Measuring lays the text out line by line; HUD texts change a few times a second at most.
  struct Measured {
    std::string text, font;
    float lineSpacing = 0;
    const void* measurer = nullptr;  // the backend (or none) that measured it
    bool valid = false;
    Vec2 size;
  };
  mutable Measured measured_;
};

}  // namespace eng
