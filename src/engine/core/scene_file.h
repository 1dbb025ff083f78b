#pragma once
// Scenes and templates as JSON files under assets/.
//
// A scene file:
//   {
//     "include": ["LevelBase"],              // other scene files, loaded first
//     "objects": [ <object>, ... ],
//     "override": { "Path/To/Object": <object fields to change> }
//   }
// An object:
//   { "name": "Ship", "tag": "Player", "layer": 8, "active": true,
//     "position": [x, y, z], "rotation": z or [x, y, z], "scale": s or [x, y, z],
//     "template": "EnemyBullet",             // start as a copy of a template
//     "components": [ { "type": "SpriteRenderer", "enabled": true, <field>: <value>, ... } ],
//     "children": [ <object>, ... ] }
// A component entry may name its class with "component" instead of "type";
// then "type" is an ordinary field: {"component": "Shot", "type": 4}.
// In an override or on an object made from a template, a component entry
// whose type the object already has changes that component's fields
// ("type": "X#1" names the second X); other entries add components.
//
// Object references are paths from the file's top-level objects ("Ship/Gun"),
// "./Child" or "." from the object that holds the field, or
// {"template": "Name"} for a template. A template file
// (assets/templates/Name.json) holds one object.
//
// Errors name the file, the object and the field; the rest of the file still
// loads. A file that cannot be used at all (unreadable, not JSON, not an object,
// including itself) fails the whole load: the engine then keeps the scene it had.

#include "engine/core/scene.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

class SceneFile {
 public:
  enum class Result {
    Loaded,
    LoadedWithErrors,  // logged; the rest of the file loaded
    Failed,            // a file of the scene could not be used at all (logged); not a scene to play
  };
  // Fills `scene` from the file.
  static Result read(const std::string& path, Scene& scene, Engine& engine);
  // read(), true when the file loaded without errors.
  static bool load(const std::string& path, Scene& scene, Engine& engine) {
    return read(path, scene, engine) == Result::Loaded;
  }
  // Builds one object tree (not live) from JSON; used for templates and tests.
  static std::unique_ptr<SceneObject> buildObject(const nlohmann::json& j, const std::string& file, Engine& engine,
                                                  std::vector<std::string>* errors);
};

// Templates by name, loaded on first use and kept asleep (never live).
class TemplateLibrary {
 public:
  explicit TemplateLibrary(Engine& engine) : engine_(engine) {}
  ~TemplateLibrary();
  // The template's root object, or null (logged) when it cannot be loaded.
  SceneObject* get(const std::string& name);
  // Registers a template made in code (tests, tools).
  SceneObject* add(const std::string& name, std::unique_ptr<SceneObject> root);

 private:
  Engine& engine_;
  std::map<std::string, std::unique_ptr<SceneObject>> templates_;
  std::vector<std::string> loading_;  // guards against templates that include themselves
};

}  // namespace eng
