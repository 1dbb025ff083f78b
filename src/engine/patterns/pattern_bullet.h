#pragma once
// PatternBullet: a pooled bullet fired by a shot pattern. It flies each frame
// in game time: speed and heading, an acceleration, a steady turn or homing on
// a target, and goes back to its pool when it leaves the view or outlives its
// lifetime.
//
// Angles are degrees counter-clockwise from straight up: 0 is up, 90 left,
// -90 right, 180 down. In the XZ axis mode "up" is +z and the bullet turns
// about y instead of z.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class SceneObject;

enum class PatternAxis { XY, XZ };

// Unit direction of an angle in the axis mode's plane.
Vec3 headingVector(float angleDegrees, PatternAxis axis);
// Angle from `from` towards `to`; 0 (up) when they coincide.
float angleTowards(Vec3 from, Vec3 to, PatternAxis axis);

struct BulletMotion {
  float speed = 0;         // world units per second
  float angle = 0;         // heading, as above
  float acceleration = 0;  // units per second, per second; the speed never drops below 0
  // Degrees per second. Without homing the heading turns steadily by it (curved
  // shots); with homing it is the fastest the bullet may turn towards its target,
  // and 0 aims it straight at the target every frame.
  float turnRate = 0;
  bool homing = false;
  Ref<SceneObject> target;  // followed until it no longer exists or is inactive
  // Homing only turns while the target lies within this many degrees of the
  // heading (a missile that overshoots gives up); 0 or less: no limit.
  float homingRange = 0;
  PatternAxis axis = PatternAxis::XY;
};

class PatternBullet : public Component {
  STARLANE_COMPONENT(PatternBullet, Component)
 public:
  static void declareFields(FieldList& f);

  // Starts it flying from where it is; it moves from the next frame step on.
  void fire(BulletMotion motion);
  // Let the pool take it back once it leaves the view (the pool decides what
  // the view is; see BulletPool::setViewTest).
  void releaseWhenOffScreen(bool release = true) { releaseOffScreen_ = release; }
  // Back to its pool now (deactivated).
  void release();

  bool flying() const { return flying_; }
  const BulletMotion& motion() const { return motion_; }
  float age() const { return age_; }

  void onUpdate() override;
  void onDisable() override;

  // Scene-set.
  float lifetime = 0;       // seconds of flight before it is released; 0: no limit
  float maxSpeed = 0;       // cap for accelerating bullets; 0: none
  bool faceHeading = true;  // turn the object so its up axis points along the heading

 private:
  void steer(float dt);
  void face();

  BulletMotion motion_;
  float age_ = 0;
  bool flying_ = false;
  bool releaseOffScreen_ = false;
};

}  // namespace eng
