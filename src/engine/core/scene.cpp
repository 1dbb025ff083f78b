/*
 * Keeps a scene's root objects in the order they were added and owns them. Adding takes the object
 * over and tells it its scene; removing clears that link and hands ownership back to the caller.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace eng {

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

SceneObject* Scene::addRoot(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  raw->setSceneOfRoot(this);
  roots_.push_back(std::move(object));
  return raw;
}

// Matches by address; for an object that is not a root here it returns null and changes nothing.
std::unique_ptr<SceneObject> Scene::removeRoot(SceneObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  out->setSceneOfRoot(nullptr);
  return out;
}

int Scene::rootIndex(const SceneObject* object) const {
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == object) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
