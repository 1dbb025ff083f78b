#pragma once
// Scene-set fields: the per-class list of fields a scene file can set.
//
// A component class lists its fields once:
//
//   static void declareFields(eng::FieldList& f) {
//     Super::declareFields(f);
//     f.add("speed", &ShipScript::speed).add("target", &ShipScript::target);
//   }
//
// The same list loads values from scene files and copies them when an object
// is copied: a copy takes exactly these fields from its template (references
// into the copied subtree pointing into the copy); every other field keeps the
// default a newly made component has.

#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class SceneObject;

// What a field loader needs while a scene file is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The object that holds the component being loaded.
  virtual SceneObject* owner() const = 0;
  // Resolves an object reference once every object of the file exists:
  // "A/B" from the file's top-level objects, "./B" or "." from the owner,
  // {"template": "Name"} for a template, null for none. Unresolvable
  // references are reported and assign null.
  virtual void resolveLater(const nlohmann::json& value, std::function<void(SceneObject*)> assign) = 0;
  virtual void error(const std::string& message) = 0;
};

// Where a copy's references go: into the copy when they pointed into the
// copied subtree, unchanged otherwise.
struct CopyContext {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  SceneObject* remap(SceneObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* remap(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

// How one field type loads from JSON and copies. Modules specialise it for
// their own asset handles (sprites, clips, ...).
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
bool loadField(const nlohmann::json& j, T& out, LoadContext& ctx) {
  return FieldTraits<T>::load(j, out, ctx);
}
template <class T>
void copyField(const T& src, T& dst, const CopyContext& ctx) {
  if constexpr (requires { FieldTraits<T>::copy(src, dst, ctx); })
    FieldTraits<T>::copy(src, dst, ctx);
  else
    dst = src;
}

// The built-in scalar and vector types. Definitions in fields.cpp.
#define STARLANE_DECLARE_FIELD(T) \
  template <>                     \
  struct FieldTraits<T> {         \
    static bool load(const nlohmann::json& j, T& out, LoadContext& ctx); \
  }
STARLANE_DECLARE_FIELD(bool);
STARLANE_DECLARE_FIELD(int);
STARLANE_DECLARE_FIELD(float);
STARLANE_DECLARE_FIELD(std::string);
STARLANE_DECLARE_FIELD(Vec2);
STARLANE_DECLARE_FIELD(Vec3);
STARLANE_DECLARE_FIELD(Color);
STARLANE_DECLARE_FIELD(Rect);
#undef STARLANE_DECLARE_FIELD

// Enums load from their integer value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool load(const nlohmann::json& j, E& out, LoadContext& ctx) {
    int v = 0;
    if (!FieldTraits<int>::load(j, v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
};

namespace detail {
bool loadObjectRef(const nlohmann::json& j, LoadContext& ctx, std::function<void(SceneObject*)> assign);
Component* findComponentOfType(SceneObject* o, bool (*matches)(Component*));
bool isJsonArray(const nlohmann::json& j);
std::size_t jsonSize(const nlohmann::json& j);
const nlohmann::json& jsonAt(const nlohmann::json& j, std::size_t i);
}  // namespace detail

// Object references resolve after the whole file is read.
template <>
struct FieldTraits<Ref<SceneObject>> {
  static bool load(const nlohmann::json& j, Ref<SceneObject>& out, LoadContext& ctx);
  static void copy(const Ref<SceneObject>& src, Ref<SceneObject>& dst, const CopyContext& ctx);
};

// A component reference names the object; the field's type picks the component.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool load(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    Ref<T>* slot = &out;
    return detail::loadObjectRef(j, ctx, [slot](SceneObject* o) {
      slot->reset(o ? static_cast<T*>(detail::findComponentOfType(
                          o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
                    : nullptr);
    });
  }
  static void copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
    dst.reset(static_cast<T*>(ctx.remap(static_cast<Component*>(src.get()))));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool load(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!detail::isJsonArray(j)) {
      ctx.error("expected an array");
      return false;
    }
    out.clear();
    out.resize(detail::jsonSize(j));
    bool ok = true;
    for (std::size_t i = 0; i < out.size(); ++i) ok = loadField(detail::jsonAt(j, i), out[i], ctx) && ok;
    return ok;
  }
  static void copy(const std::vector<T>& src, std::vector<T>& dst, const CopyContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) copyField(src[i], dst[i], ctx);
  }
};

class FieldList {
 public:
  struct Field {
    Field();  // out of line: a name and two std::functions
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const CopyContext&)> copy;
  };

  template <class C, class M>
  FieldList& add(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<Component, C>);
    // Seen from the base class, a member's loader and copier are made once per field type
    // rather than once per field: hundreds of fields share a few dozen types.
    return put(std::move(name), access(static_cast<M Component::*>(member)));
  }

  const Field* find(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  template <class M>
  static Field access(M Component::*member) {
    Field f;
    f.load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      return loadField(j, c.*member, ctx);
    };
    f.copy = [member](const Component& src, Component& dst, const CopyContext& ctx) {
      copyField(src.*member, dst.*member, ctx);
    };
    return f;
  }
  FieldList& put(std::string name, Field f);

  std::vector<Field> fields_;
};

}  // namespace eng
