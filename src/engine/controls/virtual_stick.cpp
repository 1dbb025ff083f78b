/*
 * Turns the latched finger's offset from the pad's centre into a vector no longer than 1, kept in
 * value_. onUpdate() computes it and onLateUpdate() then places the pad and knob from the same
 * value, so what is drawn matches what the game reads. Enabled sticks are listed in the shared
 * enabled_.
 */
#include "engine/controls/virtual_stick.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace eng {

void VirtualStick::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("zone", &VirtualStick::zone)
      .add("viewportZone", &VirtualStick::viewportZone)
      .add("radius", &VirtualStick::radius)
      .add("deadZone", &VirtualStick::deadZone)
      .add("floating", &VirtualStick::floating)
      .add("knob", &VirtualStick::knob)
      .add("camera", &VirtualStick::camera)
      .add("canvasDistance", &VirtualStick::canvasDistance)
      .add("placeOnCanvas", &VirtualStick::placeOnCanvas);
}

void VirtualStick::resetClassState() { enabled_.clear(); }

void VirtualStick::onEnable() { enabled_.push_back(this); }

void VirtualStick::onDisable() {
  std::erase(enabled_, this);
  // A stick switched off mid-drag must not come back pushed.
  latch_.reset();
  value_ = {};
}

float VirtualStick::radiusPixels(const Rect& screenZone) const {
  if (radius > 0) return radius;
  // A 300 by 200 zone gives 100. The floor of 1 keeps onUpdate() from dividing by zero when the
  // zone is empty.
  return std::max(1.0f, 0.5f * std::min(screenZone.w, screenZone.h));
}

Vec2 VirtualStick::centre() const {
  if (floating && latch_.held()) return pressCentre_;
  return TouchZone{zone, viewportZone}.screenRect().center();
}

void VirtualStick::onUpdate() {
  const Rect screenZone = TouchZone{zone, viewportZone}.screenRect();
  latch_.update(screenZone);
  // Set only on the frame of the press, so the reference point stays put for the whole drag.
  if (latch_.pressed()) pressCentre_ = floating ? latch_.pressPosition() : screenZone.center();
  if (!latch_.held()) {
    value_ = {};
    return;
  }
  const float r = radiusPixels(screenZone);
  Vec2 v{(latch_.position().x - pressCentre_.x) / r, (latch_.position().y - pressCentre_.y) / r};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Past the dead zone the value is not rescaled: with deadZone 0.1 it starts at about 0.1, not at
  // 0.
  if (length < deadZone) {
    value_ = {};
    return;
  }
  // With radius 100, a finger 120 right and 160 up gives (1.2, 1.6), length 2, and so (0.6, 0.8).
  if (length > 1) v = {v.x / length, v.y / length};
  value_ = v;
}

void VirtualStick::onLateUpdate() {
  if (!placeOnCanvas) return;
  Camera* cam = canvasCamera(camera);
  if (!cam) return;
  const Vec2 c = centre();
  placeAtScreenPoint(transform(), *cam, c, canvasDistance);
  if (SceneObject* k = knob.get()) {
    // Drawn from value_ rather than the finger, so the knob stops at the radius and rests at the
    // centre inside the dead zone.
    const float r = radiusPixels(TouchZone{zone, viewportZone}.screenRect());
    placeAtScreenPoint(k->transform(), *cam, {c.x + value_.x * r, c.y + value_.y * r}, canvasDistance);
  }
}

}  // namespace eng
