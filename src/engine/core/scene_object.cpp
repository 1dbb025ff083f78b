/*
 * Keeps a tree of named objects in which each parent owns its children through unique_ptr and the
 * Scene takes ownership of roots. Moving an object means taking its owning pointer out with
 * detach() and handing it to the new parent or scene. The effective active state is cached per
 * object and pushed down the subtree after a change, and the engine hears about it only when the
 * object is live and the value really flipped. Messages go to components by name.
 */
#include "engine/core/scene_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {
  // Without a current engine the serial stays 0.
  if (Engine* e = Engine::currentOrNull()) serial_ = e->nextSerial();
}

// Children go first, then components, so that no component outlives its object.
SceneObject::~SceneObject() {
  children_.clear();
  components_.clear();
}

bool SceneObject::hearsVisibility() const {
  // hearsAt_ starts at ~0u while the version starts at 0, so the first call does the scan. Later
  // calls reuse hears_ until the version moves, for example from 0 to 1 in addComponent().
  if (hearsAt_ != componentsVersion_) {
    hears_ = std::any_of(components_.begin(), components_.end(),
                         [](const auto& c) { return c->type().visibilityHooks; });
    hearsAt_ = componentsVersion_;
  }
  return hears_;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

Scene* SceneObject::scene() const {
  // Only a root holds scene_, so the answer comes from the top of the parent chain.
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool SceneObject::isLive() const {
  Scene* s = scene();
  return s && s->live();
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

int SceneObject::siblingIndex() const {
  if (parent_) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
  }
  return scene_ ? scene_->rootIndex(this) : -1;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty() && o) {
    // "./A//B" yields the parts ".", "A", "" and "B"; the first and third are skipped, leaving A,
    // then its child B. An empty path returns this object, and a missing name ends the loop with
    // null.
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") o = o->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

SceneObject* SceneObject::findInDescendants(std::string_view name) const {
  // A match deep below the first child wins over a direct child that comes later.
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (SceneObject* d = c->findInDescendants(name)) return d;
  }
  return nullptr;
}

void SceneObject::refreshActiveInHierarchy() {
  // Reads the parent's cached value, so the parent must be up to date first; the recursion
  // therefore sets each node before its children.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto& c : children_) c->refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  refreshActiveInHierarchy();
  // Under an inactive parent the effective state stays false whichever way activeSelf_ goes, so
  // the engine is not called.
  if (!isLive() || was == activeInHierarchy_) return;
  Engine& e = Engine::current();
  if (activeInHierarchy_)
    e.objectActivated(*this);
  else
    e.objectDeactivated(*this);
}

std::unique_ptr<SceneObject> SceneObject::detach() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership moves out before the erase; erasing the slot first would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    transform_.parentChanged();
    return self;
  }
  if (scene_) {
    Scene* s = scene_;
    scene_ = nullptr;
    return s->removeRoot(this);
  }
  return nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  // Refusing this object and its own descendants as parent keeps the tree free of cycles.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
  // Pose, scene and live state are read before detach(), which clears the parent and scene links
  // they depend on.
  Vec3 worldPos = transform_.position();
  Vec3 worldEuler = transform_.eulerAngles();
  Vec3 worldScale = transform_.lossyScale();
  Scene* targetScene = parent ? nullptr : scene();
  bool wasActive = activeInHierarchy_;
  bool wasLive = isLive();
  std::unique_ptr<SceneObject> self = detach();
  if (!self) return;  // not owned by anything: nothing to move
  if (parent) {
    parent_ = parent;
    transform_.parentChanged();
    parent->children_.push_back(std::move(self));
  } else if (targetScene) {
    targetScene->addRoot(std::move(self));
  }
  if (keepWorldPose) {
    transform_.setPosition(worldPos);
    transform_.setEulerAngles(worldEuler);
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3; a parent scale of 0
    // keeps the world value rather than dividing by zero.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  refreshActiveInHierarchy();
  if (wasLive && isLive() && wasActive != activeInHierarchy_) {
    Engine& e = Engine::current();
    if (activeInHierarchy_)
      e.objectActivated(*this);
    else
      e.objectDeactivated(*this);
  }
}

Component* SceneObject::addComponent(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  // Attached first, so the component knows its object and type before the engine is told of it.
  raw->attach(this, &type);
  components_.push_back(std::move(c));
  ++componentsVersion_;
  if (Engine* e = Engine::currentOrNull()) {
    raw->lifecycle().serial = e->nextSerial();
    if (isLive() && activeInHierarchy_) e->componentAdded(*raw);
  }
  return raw;
}

bool SceneObject::sendMessage(std::string_view message, const Arg& arg) {
  if (!activeInHierarchy_) return false;
  bool handled = false;
  // Handlers may add or remove components; walk a snapshot of live ones.
  std::vector<Ref<Component>> targets;
  targets.reserve(components_.size());
  for (const auto& c : components_) targets.emplace_back(c.get());
  // dispatch() stands left of ||, so an earlier success cannot short-circuit the remaining
  // handlers.
  for (auto& t : targets)
    if (Component* c = t.get()) handled = c->dispatch(message, arg) || handled;
  return handled;
}

void SceneObject::sendMessageUpwards(std::string_view message, const Arg& arg) {
  // The chain is fixed before the first send, so a handler that re-parents something does not
  // change who hears the message.
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = this; o; o = o->parent_) chain.emplace_back(o);
  for (auto& o : chain)
    if (SceneObject* p = o.get()) p->sendMessage(message, arg);
}

void SceneObject::broadcastMessage(std::string_view message, const Arg& arg) {
  Ref<SceneObject> self(this);
  sendMessage(message, arg);
  // A handler may have destroyed this object, in which case its children must not be touched.
  if (!self) return;
  for (SceneObject* c : children())
    if (c) c->broadcastMessage(message, arg);
}

SceneObject* SceneObject::addChildQuiet(std::unique_ptr<SceneObject> child) {
  SceneObject* raw = child.get();
  // The parent link comes first because the active state is worked out from it. The child must not
  // be null.
  raw->parent_ = this;
  raw->transform_.parentChanged();
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  raw->refreshActiveInHierarchy();
  return raw;
}

// Only sets flags down the subtree and frees nothing; getComponent() skips components marked this
// way.
void SceneObject::markDestroyPending() {
  destroyPending_ = true;
  for (auto& c : components_) c->lifecycle().destroyPending = true;
  for (auto& ch : children_) ch->markDestroyPending();
}

}  // namespace eng
