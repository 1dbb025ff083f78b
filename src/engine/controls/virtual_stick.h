#pragma once
// VirtualStick: an on-screen move pad. A press that begins inside its zone drives it; the
// stick reads how far the finger is from the pad's centre, as a fraction of `radius`, clamped
// to the unit circle, with a small dead zone so a resting thumb does not drift the ship.
//
// The object (the pad's base sprite) sits at the zone's centre on the canvas camera and the
// `knob` object follows the finger, when `placeOnCanvas` is set.

#include "engine/controls/touch_zone.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {

class Camera;

class VirtualStick : public Component {
  STARLANE_COMPONENT(VirtualStick, Component)
 public:
  // Before the game's frame steps, so the ship reads this frame's stick.
  static constexpr int kExecutionOrder = -200;

  static void declareFields(FieldList& f);

  // -1..1, +x right, +y up; 0 while nothing holds the stick.
  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vec2 position() const { return value_; }
  bool held() const { return latch_.held(); }
  // The pad's centre in screen pixels: the zone's, or where the press began when floating.
  Vec2 centre() const;

  // Enabled sticks of active objects, oldest first.
  static const std::vector<VirtualStick*>& enabledSticks() { return enabled_; }

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onLateUpdate() override;

  // Scene-set.
  Rect zone;
  bool viewportZone = false;  // zone in 0..1 of the screen instead of pixels
  float radius = 0;           // pixels of full deflection; 0: half the zone's smaller side
  float deadZone = 0.1f;      // fraction of the radius that reads as 0
  bool floating = false;      // centre the pad where the press began
  Ref<SceneObject> knob;
  Ref<Camera> camera;         // the canvas camera; see canvasCamera()
  float canvasDistance = 10;  // in front of the camera
  bool placeOnCanvas = true;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
  static inline std::vector<VirtualStick*> enabled_;

  float radiusPixels(const Rect& screenZone) const;

  TouchLatch latch_;
  Vec2 value_;
  Vec2 pressCentre_;
};

}  // namespace eng
