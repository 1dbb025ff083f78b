#pragma once
// SceneObject: a named node of a scene, with a transform, ordered children
// and components.

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

class SceneObject : public Trackable {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation runs the creation and enable steps of the subtree before it returns;
  // deactivation runs the disable steps and ends the subtree's routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  SceneObject* root();
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return children_[i].get(); }
  std::vector<SceneObject*> children() const;
  // Re-parents (null: to the scene root), keeping the world pose unless told otherwise.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  bool isChildOf(const SceneObject* ancestor) const;
  int siblingIndex() const;

  // A direct child by name.
  SceneObject* findChild(std::string_view name) const;
  // A path below this object: "A/B/C".
  SceneObject* find(std::string_view path) const;
  // The first descendant with this name, depth first.
  SceneObject* findInDescendants(std::string_view name) const;

  Scene* scene() const;
  // Part of a loaded, running scene (templates and staged scenes are not).
  bool isLive() const;
  bool destroyPending() const { return destroyPending_; }

  // Components ---------------------------------------------------------------
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(ComponentType::of<T>()));
  }
  Component* addComponent(const ComponentType& type);
  std::size_t componentCount() const { return components_.size(); }
  Component* component(std::size_t i) const { return components_[i].get(); }
  // Moves on whenever a component is added or removed: a key for what is worked out
  // from the list (which hooks it holds).
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  // Whether a component here hears onBecameVisible/onBecameInvisible (one being destroyed
  // still counts until it is gone). Kept until the component list changes.
  bool hearsVisibility() const;

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->lifecycle().destroyPending) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->lifecycle().destroyPending) out.push_back(t);
    return out;
  }
  // This object, then its descendants in hierarchy order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object, then each ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Messages by name -----------------------------------------------------------
  // To every component of this object that has a handler (enabled or not).
  // Inactive objects receive nothing. Returns whether any handler ran.
  bool sendMessage(std::string_view message, const Arg& arg = {});
  // To this object, then each ancestor.
  void sendMessageUpwards(std::string_view message, const Arg& arg = {});
  // To this object and every descendant.
  void broadcastMessage(std::string_view message, const Arg& arg = {});

  // Engine bookkeeping ---------------------------------------------------------
  std::uint64_t serial() const { return serial_; }
  void markDestroyPending();
  std::vector<std::unique_ptr<Component>>& componentStorage() {
    ++componentsVersion_;  // the caller may change the list
    return components_;
  }
  // Appends a child without lifecycle calls (building objects before they go live).
  SceneObject* addChildQuiet(std::unique_ptr<SceneObject> child);
  std::vector<std::unique_ptr<SceneObject>>& childStorage() { return children_; }
  void setSceneOfRoot(Scene* s) { scene_ = s; }
  // Recomputes active-in-hierarchy below a changed node without lifecycle calls.
  void refreshActiveInHierarchy();
  void setActiveSelfQuiet(bool active) { activeSelf_ = active; }

 private:
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
  }
  std::unique_ptr<SceneObject> detach();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  std::uint64_t serial_ = 0;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsVersion_ = 0;
  mutable std::uint32_t hearsAt_ = ~0u;  // the componentsVersion_ hears_ was worked out at
  mutable bool hears_ = false;

  friend class Scene;
  friend class Engine;
};

// ---- Component helpers that need SceneObject ----------------------------------

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

namespace detail {
template <class T>
T* componentOn(SceneObject* o) {
  return o->getComponent<T>();
}
}  // namespace detail

}  // namespace eng
