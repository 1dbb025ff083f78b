/*
 * Turns the primary pointer into calls on the components of the collider under it. Each frame it
 * picks a collider, then sends exit, down or drag, and up, in that order. over_ remembers what the
 * pointer was on and pressed_ what the press began on, so drag and up go to the pressed collider
 * even after the pointer has left it.
 */
#include "engine/input/pointer_picking.h"

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace eng {
namespace {

template <class Hook>
void callOn(Collider2D* collider, Hook hook) {
  if (!collider) return;
  SceneObject& o = collider->object();
  if (!o.activeInHierarchy()) return;
  // Handlers may add or destroy components, so the list is taken before the first call and each
  // reference is tested again just before its own.
  std::vector<Ref<Component>> targets;
  for (std::size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(o.component(i));
  for (auto& t : targets)
    if (Component* c = t.get()) hook(*c);
}

}  // namespace

Collider2D* PointerPicking::pick(Vec2 screen) {
  std::vector<Camera*> cameras = Camera::allCameras();
  // Highest depth first; cameras of equal depth keep their order from allCameras(). A camera with
  // no usable hit lets the search go on to the next.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth > b->depth; });
  for (Camera* cam : cameras) {
    if (!cam->isActiveAndEnabled() || !cam->pixelRect().contains(screen)) continue;
    Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, 0});
    std::vector<OverlapHit2D> hits = Physics2D::overlapPoint(world.xy(), LayerMask(static_cast<std::uint32_t>(cam->cullingMask)));
    // Hits come nearest first; a collider the camera cannot see is not pressable through it.
    for (const OverlapHit2D& h : hits)
      if (h.collider && h.collider->isActiveAndEnabled()) return h.collider;
  }
  return nullptr;
}

void PointerPicking::beginFrame(float) {
  // With no mouse, the pointer exists only while a finger is down and in the frame it lifts, which
  // must get through so that onPointerUp is sent.
  if (!Input::mousePresent() && !Input::getMouseButton(0) && !Input::getMouseButtonUp(0)) {
    over_.reset();
    return;
  }
  Vec3 p = Input::mousePosition();
  Collider2D* under = pick(p.xy());

  if (over_ && over_.get() != under) callOn(over_.get(), [](Component& c) { c.onPointerExit(); });
  over_ = under;

  if (Input::getMouseButtonDown(0)) {
    // Null when the press began on nothing; sliding onto a collider afterwards then sends it
    // neither drag nor up.
    pressed_ = under;
    callOn(under, [](Component& c) { c.onPointerDown(); });
  } else if (Input::getMouseButton(0) && pressed_) {
    callOn(pressed_.get(), [](Component& c) { c.onPointerDrag(); });
  }
  if (Input::getMouseButtonUp(0) && pressed_) {
    Collider2D* was = pressed_.get();
    // Cleared before the handlers run, so the press is already over when they are called.
    pressed_.reset();
    callOn(was, [](Component& c) { c.onPointerUp(); });
  }
}

PointerPicking& installPointerPicking(Engine& engine) {
  if (PointerPicking* p = engine.system<PointerPicking>()) return *p;
  return *engine.addSystem(std::make_unique<PointerPicking>());
}

}  // namespace eng
