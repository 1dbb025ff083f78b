#pragma once
// A renderer's own material: named colours, numbers and textures, as the game's effects set them.
// The names with a meaning to the renderers:
//   "_Color"     tint multiplied into the renderer's colour (default white)
//   "_MainTex"   image drawn instead of the sprite, with its offset and tiling
//   "_Texture2"  second image, drawn over the first with opacity "_Blend" (0..1)
// Other names are kept for game code to read back.
//
// In scene files: "material": { "_Color": "#ffffff", "_Blend": 0, "_MainTex": "sky_1",
//   "_Texture2": { "sprite": "nebula_1", "offset": [0.5, 0], "tiling": [1, 1] }, "blend": "additive" }

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {

struct MaterialTexture {
  SpriteRef sprite;
  Vec2 offset{0, 0};
  Vec2 tiling{1, 1};
};

class Material {
 public:
  BlendMode blend = BlendMode::Alpha;

  void setColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
  Color getColor(std::string_view name = "_Color") const;
  void setFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float getFloat(std::string_view name) const;
  void setTexture(std::string_view name, SpriteRef sprite) { textures_[std::string(name)].sprite = std::move(sprite); }
  SpriteRef getTexture(std::string_view name = "_MainTex") const;
  void setTextureOffset(std::string_view name, Vec2 offset) { textures_[std::string(name)].offset = offset; }
  Vec2 getTextureOffset(std::string_view name) const;
  void setTextureScale(std::string_view name, Vec2 tiling) { textures_[std::string(name)].tiling = tiling; }
  Vec2 getTextureScale(std::string_view name) const;
  bool hasProperty(std::string_view name) const;

  // The colour tint, or white.
  Color color() const { return getColor("_Color"); }
  const MaterialTexture* texture(std::string_view name) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, MaterialTexture, std::less<>> textures_;
};

template <>
struct FieldTraits<Material> {
  static bool load(const nlohmann::json& j, Material& out, LoadContext& ctx);
};

}  // namespace eng
