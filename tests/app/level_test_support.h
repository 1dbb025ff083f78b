#pragma once
// Shared by the tests that load and play the real levels: the error lines of
// a run, and every object of a scene, inactive ones too.

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "player/player_script.h"
#include "weapons/player_static_weapon_script.h"

#include <functional>
#include <string>
#include <vector>

namespace starlane::test {

// The lines logged while it lives; a level whose content is right logs no error.
struct ErrorLines {
  std::vector<std::string> lines;  // errors only
  std::vector<std::string> all;
  static void sink(eng::LogLevel level, std::string_view line, void* user) {
    auto* self = static_cast<ErrorLines*>(user);
    self->all.emplace_back(line);
    if (level == eng::LogLevel::Error) self->lines.emplace_back(line);
  }
  ErrorLines() { eng::Log::setSink(&sink, this); }
  ~ErrorLines() { eng::Log::setSink(nullptr, nullptr); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  bool contains(const std::string& text) const {
    for (const auto& l : all)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

inline void forEachObject(eng::SceneObject* o, const std::function<void(eng::SceneObject*)>& fn) {
  fn(o);
  for (eng::SceneObject* c : o->children()) forEachObject(c, fn);
}

// Every object of the active scene, inactive ones too.
inline std::vector<eng::SceneObject*> allObjects(eng::Engine& engine) {
  std::vector<eng::SceneObject*> out;
  for (eng::SceneObject* r : engine.activeScene()->roots())
    forEachObject(r, [&](eng::SceneObject* o) { out.push_back(o); });
  return out;
}

// The attached side weapons riding on the ship (a side slot fits one).
inline int attachedSideWeapons(PlayerScript& ship) {
  int n = 0;
  for (eng::SceneObject* child : ship.object().children())
    if (child->getComponent<PlayerStaticWeaponScript>() && !child->destroyPending()) ++n;
  return n;
}

}  // namespace starlane::test
