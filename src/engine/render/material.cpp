/*
 * Answers lookups of a material's named colours, numbers and textures, and fills them from scene
 * JSON. Each kind has its own map and a getter asks only its own, so a name missing there gives a
 * neutral default, not an error. The loader picks the kind from the shape of each JSON value and
 * stores it through the same setters game code uses.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

namespace eng {

Color Material::getColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

SpriteRef Material::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? SpriteRef() : it->second.sprite;
}

Vec2 Material::getTextureOffset(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vec2{0, 0} : it->second.offset;
}

Vec2 Material::getTextureScale(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vec2{1, 1} : it->second.tiling;
}

bool Material::hasProperty(std::string_view name) const {
  return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

// An entry exists as soon as an offset or tiling is set, so the sprite is tested too: null means
// no image. The pointer leads into the map and stays good while its entry does, even as other
// names are added.
const MaterialTexture* Material::texture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() || !it->second.sprite ? nullptr : &it->second;
}

namespace {
bool isColorArray(const nlohmann::json& v) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}
}  // namespace

// A bad property clears ok but the rest are still read, so one load reports every mistake.
bool FieldTraits<Material>::load(const nlohmann::json& j, Material& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("a material is an object of named properties");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& name = it.key();
    const nlohmann::json& v = it.value();
    if (name == "blend") {
      if (v == "alpha") out.blend = BlendMode::Alpha;
      else if (v == "additive") out.blend = BlendMode::Additive;
      else {
        ctx.error("material 'blend' is \"alpha\" or \"additive\"");
        ok = false;
      }
    } else if (v.is_number()) {
      out.setFloat(name, v.get<float>());
    } else if (isColorArray(v) || (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#')) {
      // Only a leading '#' makes a string a colour; "sky_1" goes on to the sprite branch.
      Color c;
      if (FieldTraits<Color>::load(v, c, ctx)) out.setColor(name, c);
      else ok = false;
    } else if (v.is_string() || v.is_object()) {
      const nlohmann::json& spriteName = v.is_object() ? v.value("sprite", nlohmann::json()) : v;
      SpriteRef s;
      if (!FieldTraits<SpriteRef>::load(spriteName, s, ctx)) ok = false;
      out.setTexture(name, s);
      if (v.is_object()) {
        // Both are stored even when the keys are absent, so loading over an existing entry resets
        // them to 0,0 and 1,1.
        Vec2 offset{0, 0}, tiling{1, 1};
        if (v.contains("offset") && !FieldTraits<Vec2>::load(v["offset"], offset, ctx)) ok = false;
        if (v.contains("tiling") && !FieldTraits<Vec2>::load(v["tiling"], tiling, ctx)) ok = false;
        out.setTextureOffset(name, offset);
        out.setTextureScale(name, tiling);
      }
    } else {
      ctx.error("material property '" + name + "' must be a number, a colour or a sprite");
      ok = false;
    }
  }
  return ok;
}

}  // namespace eng
