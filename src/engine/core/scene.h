#pragma once
// Scene: a named set of root objects loaded from a scene file.

#include "engine/core/scene_object.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene of objects kept across loads.
  bool persistent() const { return persistent_; }
  void setPersistent(bool p) { persistent_ = p; }
  // Live scenes run; a staged (background-loaded) scene is built but asleep.
  bool live() const { return live_; }
  void setLive(bool live) { live_ = live; }

  std::size_t rootCount() const { return roots_.size(); }
  SceneObject* root(std::size_t i) const { return roots_[i].get(); }
  std::vector<SceneObject*> roots() const;

  SceneObject* addRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> removeRoot(SceneObject* object);
  int rootIndex(const SceneObject* object) const;

  // Every object, depth first in hierarchy order.
  template <class Fn>
  void forEachObject(Fn&& fn) const {
    for (const auto& r : roots_) visit(r.get(), fn);
  }

 private:
  template <class Fn>
  static void visit(SceneObject* o, Fn& fn) {
    fn(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), fn);
  }

  std::string name_;
  int buildIndex_ = -1;
  bool persistent_ = false;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
