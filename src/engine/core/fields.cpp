/*
 * Turns JSON values from scene files into typed component fields and holds the per-class field
 * list that loading and copying share. Plain values are checked and stored at once; on a mismatch
 * the loader reports through the context, returns false and leaves the field as it was. Object
 * references are handed to the context instead, and their slots are filled by a callback once the
 * objects exist.
 */
#include "engine/core/fields.h"

#include "engine/core/scene_object.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace eng {

using json = nlohmann::json;

namespace detail {
// True means only that the reference was queued; a target that can't be resolved is reported later
// by the context and arrives as null.
bool loadObjectRef(const json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign) {
  ctx.resolveLater(j, std::move(assign));
  return true;
}
// The first match in component order wins, so an object with two matching components always yields
// the earlier one.
Component* findComponentOfType(SceneObject* o, bool (*matches)(Component*)) {
  for (std::size_t i = 0; i < o->componentCount(); ++i)
    if (matches(o->component(i))) return o->component(i);
  return nullptr;
}
// These wrappers let the templates in the header inspect JSON with only its forward declaration.
bool isJsonArray(const json& j) { return j.is_array(); }
std::size_t jsonSize(const json& j) { return j.size(); }
const json& jsonAt(const json& j, std::size_t i) { return j[i]; }
}  // namespace detail

FieldList::Field::Field() = default;

FieldList& FieldList::put(std::string name, Field f) {
  f.name = std::move(name);
  // A derived class may redeclare a base field; the last declaration wins.
  for (auto& existing : fields_)
    if (existing.name == f.name) {
      // The replacement keeps the base field's position, so names stay unique and the order of the
      // list doesn't change.
      existing = std::move(f);
      return *this;
    }
  fields_.push_back(std::move(f));
  return *this;
}

bool FieldTraits<Ref<SceneObject>>::load(const json& j, Ref<SceneObject>& out, LoadContext& ctx) {
  // The callback writes through this address, so the field must not move before references
  // resolve. A vector is sized before its elements load, which keeps their slots in place.
  Ref<SceneObject>* slot = &out;
  return detail::loadObjectRef(j, ctx, [slot](SceneObject* o) { slot->reset(o); });
}

void FieldTraits<Ref<SceneObject>>::copy(const Ref<SceneObject>& src, Ref<SceneObject>& dst, const CopyContext& ctx) {
  // The map must already hold the whole copied subtree, since a target missing from it is kept and
  // would still point into the original.
  dst.reset(ctx.remap(src.get()));
}

namespace {
// Entries beyond the array's length are left untouched, so callers with optional trailing numbers
// fill in defaults first. A failure midway can leave earlier entries written, hence the local
// buffers.
bool readFloats(const json& j, float* out, std::size_t minCount, std::size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

bool FieldTraits<bool>::load(const json& j, bool& out, LoadContext& ctx) {
  if (!j.is_boolean()) {
    ctx.error("expected true or false");
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool FieldTraits<int>::load(const json& j, int& out, LoadContext& ctx) {
  // A number written as 3.0 is refused here, while the float loader also takes a plain 3.
  if (!j.is_number_integer()) {
    ctx.error("expected an integer");
    return false;
  }
  out = j.get<int>();
  return true;
}

bool FieldTraits<float>::load(const json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.error("expected a number");
    return false;
  }
  out = j.get<float>();
  return true;
}

bool FieldTraits<std::string>::load(const json& j, std::string& out, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.error("expected a text");
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool FieldTraits<Vec2>::load(const json& j, Vec2& out, LoadContext& ctx) {
  float v[2];
  if (!readFloats(j, v, 2, 2)) {
    ctx.error("expected [x, y]");
    return false;
  }
  out = {v[0], v[1]};
  return true;
}

bool FieldTraits<Vec3>::load(const json& j, Vec3& out, LoadContext& ctx) {
  // Two numbers are enough: [4, 5] gives (4, 5, 0).
  float v[3] = {0, 0, 0};
  if (!readFloats(j, v, 2, 3)) {
    ctx.error("expected [x, y, z]");
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

// Colours: [r, g, b(, a)] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool FieldTraits<Color>::load(const json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length test matters because sscanf ignores trailing text. "#ff800080" reads as 255, 128,
    // 0, 128, about (1, 0.5, 0, 0.5); six digits leave alpha at 255.
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) {
      ctx.error("expected \"#rrggbb\" or \"#rrggbbaa\"");
      return false;
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  // With three numbers, alpha stays 1, fully opaque.
  float v[4] = {1, 1, 1, 1};
  if (!readFloats(j, v, 3, 4)) {
    ctx.error("expected [r, g, b(, a)] or \"#rrggbb\"");
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool FieldTraits<Rect>::load(const json& j, Rect& out, LoadContext& ctx) {
  float v[4];
  if (!readFloats(j, v, 4, 4)) {
    ctx.error("expected [x, y, width, height]");
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace eng
