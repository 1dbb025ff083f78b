/*
 * Converts zones to pixels, follows one pointer from its press to its release, and places objects
 * under a screen point. TouchLatch::update() expects one call per frame: while held it follows
 * only its own pointer, otherwise it looks for a new press in the zone.
 */
#include "engine/controls/touch_zone.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace eng {

Rect TouchZone::screenRect() const {
  if (!viewport) return rect;
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  // On a screen 800 wide, x 0.5 and w 0.25 become 400 and 200.
  return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

void TouchLatch::reset() { *this = TouchLatch{}; }

void TouchLatch::latch(int finger, Vec2 at) {
  finger_ = finger;
  held_ = true;
  pressed_ = true;
  position_ = at;
  pressPosition_ = at;
}

void TouchLatch::update(const Rect& zone) {
  // Both flags are cleared first, so each lasts exactly until the next update().
  pressed_ = false;
  released_ = false;
  const InputState& in = Input::state();

  if (held_) {
    if (finger_ == kMouse) {
      if (in.getMouseButton(0)) {
        // pointerPosition() is the first touch while there is one; the mouse itself is wanted.
        if (in.touchCount() == 0) position_ = in.pointerPosition();
      } else {
        held_ = false;
        released_ = true;
      }
      return;
    }
    for (const Touch& t : in.touches()) {
      if (t.fingerId != finger_) continue;
      position_ = t.position;
      // The position is already stored, so position() gives the lifting point after release.
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
        held_ = false;
        released_ = true;
      }
      // Returning even after a release leaves a new press to a later update(), so update() never
      // reports pressed and released together.
      return;
    }
    // The finger is gone without an end we saw (a scene load in between, say).
    held_ = false;
    released_ = true;
    return;
  }

  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && zone.contains(t.position)) {
      latch(t.fingerId, t.position);
      return;
    }
  if (in.touchCount() == 0 && in.getMouseButtonDown(0)) {
    const Vec2 at = in.pointerPosition();
    if (zone.contains(at)) latch(kMouse, at);
  }
}

Camera* canvasCamera(const Ref<Camera>& preferred) {
  if (Camera* c = preferred.get()) return c;
  // A disabled GUICamera is passed over for the main camera, while a preferred camera is returned
  // without that check.
  if (SceneObject* gui = World::find("GUICamera"))
    if (auto* c = gui->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

void placeAtScreenPoint(Transform& t, const Camera& camera, Vec2 screen, float distance) {
  t.setPosition(camera.screenToWorldPoint({screen.x, screen.y, distance}));
}

}  // namespace eng
