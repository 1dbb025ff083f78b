/*
 * Forwards static calls to the engine that is current when each call is made. No state is kept
 * here, so an engine must be current before any of these is used, and results belong to that
 * engine's run. World and Scenes forward mostly inline, while the Prefs calls and templateNamed()
 * are defined in world.cpp.
 */
#pragma once
// Game-facing access to the running engine's objects, scenes and saved
// preferences. Thin statics over Engine::current(), so components read as
// the game's own logic rather than plumbing.

#include "engine/core/engine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World {
 public:
  static SceneObject* find(std::string_view nameOrPath) { return Engine::current().find(nameOrPath); }
  static SceneObject* findWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
  static std::vector<SceneObject*> findAllWithTag(std::string_view tag) {
    return Engine::current().findAllWithTag(tag);
  }
  template <class T>
  static T* findObjectOfType() {
    // Being a template, this has to stay in the header; T is the component type handed on to the
    // engine's own search.
    return Engine::current().findObjectOfType<T>();
  }
  template <class T>
  static std::vector<T*> findObjectsOfType() {
    return Engine::current().findObjectsOfType<T>();
  }
  static SceneObject* createObject(std::string name, SceneObject* parent = nullptr) {
    return Engine::current().createObject(std::move(name), parent);
  }
  static SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
  }
  // Chosen when a Vec3 follows the original. The overload above takes the parent in that place, so
  // a parent can be given here only after both position and euler.
  static SceneObject* instantiate(const SceneObject& original, Vec3 position, Vec3 euler = {},
                                  SceneObject* parent = nullptr) {
    return Engine::current().instantiate(original, position, euler, parent);
  }
  static SceneObject* templateNamed(const std::string& name);
  // The delay is in seconds and applies to whole objects only; the component overload takes none.
  static void destroy(SceneObject* object, float delaySeconds = 0) { Engine::current().destroy(object, delaySeconds); }
  static void destroy(Component* component) { Engine::current().destroy(component); }
  static void dontDestroyOnLoad(SceneObject* object) { Engine::current().dontDestroyOnLoad(object); }
  static void sendToAll(std::string_view message, const Arg& arg = {}) { Engine::current().sendToAll(message, arg); }
};

class Scenes {
 public:
  static bool load(std::string_view name) { return Engine::current().loadScene(name); }
  static bool load(int buildIndex) { return Engine::current().loadScene(buildIndex); }
  // The `true` is what separates this from load(int), which leaves the engine's own default for
  // that argument.
  static bool loadAdditive(int buildIndex) { return Engine::current().loadScene(buildIndex, true); }
  static void reload() { Engine::current().reloadScene(); }
  // The caller gets a shared handle to the load instead of the bool that load() returns.
  static std::shared_ptr<AsyncLoad> loadAsync(std::string_view name) { return Engine::current().loadSceneAsync(name); }
  static std::string activeSceneName() {
    Scene* s = Engine::current().activeScene();
    // With no active scene the name is empty, so callers need no null test but cannot tell that
    // case from a scene without a name.
    return s ? s->name() : std::string();
  }
  static int sceneCountInBuild() { return static_cast<int>(Engine::current().buildList().size()); }
};

// The platform's key-value store of ints, floats and texts.
class Prefs {
 public:
  // In the three getters `def` is passed on to the store as the fallback value.
  static int getInt(const std::string& key, int def = 0);
  static float getFloat(const std::string& key, float def = 0);
  static std::string getString(const std::string& key, const std::string& def = "");
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static void setString(const std::string& key, const std::string& value);
  static bool hasKey(const std::string& key);
  static void deleteAll();
  static void save();
};

}  // namespace eng
