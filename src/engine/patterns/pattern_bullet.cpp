/*
 * Flies a bullet by integrating heading and speed once per frame. Firing stores the motion and
 * resets the age; each update then checks the lifetime, steers, changes speed, moves, turns the
 * object and finally tests the view. Release and disabling both clear the flight flags, so a
 * reused bullet stays still until it is fired again.
 */
#include "engine/patterns/pattern_bullet.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/patterns/bullet_pool.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

}  // namespace

Vec3 headingVector(float angleDegrees, PatternAxis axis) {
  float a = angleDegrees * kDeg2Rad;
  // Negative because angles grow counter-clockwise: 90 gives a side of -1, which is left.
  float side = -std::sin(a);
  float ahead = std::cos(a);
  return axis == PatternAxis::XZ ? Vec3{side, 0, ahead} : Vec3{side, ahead, 0};
}

float angleTowards(Vec3 from, Vec3 to, PatternAxis axis) {
  Vec3 d = to - from;
  float ahead = axis == PatternAxis::XZ ? d.z : d.y;
  if (d.x == 0 && ahead == 0) return 0;
  // Inverse of headingVector: a target straight to the left has d.x = -1 and ahead = 0, giving
  // atan2(1, 0), or 90 degrees.
  return std::atan2(-d.x, ahead) * kRad2Deg;
}

void PatternBullet::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("lifetime", &PatternBullet::lifetime)
      .add("maxSpeed", &PatternBullet::maxSpeed)
      .add("faceHeading", &PatternBullet::faceHeading);
}

void PatternBullet::fire(BulletMotion motion) {
  motion_ = std::move(motion);
  motion_.speed = std::max(0.0f, motion_.speed);
  age_ = 0;
  flying_ = true;
  face();
}

void PatternBullet::release() {
  flying_ = false;
  releaseOffScreen_ = false;
  if (BulletPool* pool = BulletPool::current())
    pool->release(*this);
  else
    object().setActive(false);
}

void PatternBullet::onDisable() {
  // Whatever deactivated it, a pooled bullet comes back still.
  flying_ = false;
  releaseOffScreen_ = false;
}

void PatternBullet::steer(float dt) {
  SceneObject* target = motion_.homing ? motion_.target.get() : nullptr;
  if (target && !target->activeInHierarchy()) target = nullptr;
  if (!target) {
    // Only non-homing bullets curve. A homing bullet that has lost its target keeps its last
    // heading, since its turnRate is a limit and not a spin.
    if (!motion_.homing) motion_.angle = wrap180(motion_.angle + motion_.turnRate * dt);
    return;
  }
  float want = angleTowards(transform().position(), target->transform().position(), motion_.axis);
  // Wrapping picks the short way round: from -170 to 170 the raw difference is 340, which becomes
  // -20.
  float diff = wrap180(want - motion_.angle);
  // Tested on the full angle, before the turn limit shortens it.
  if (motion_.homingRange > 0 && std::fabs(diff) > motion_.homingRange) return;
  if (motion_.turnRate > 0) {
    // At 90 degrees per second and a step of 0.1 s, the turn is at most 9 degrees.
    float most = motion_.turnRate * dt;
    diff = std::clamp(diff, -most, most);
  }
  motion_.angle = wrap180(motion_.angle + diff);
}

void PatternBullet::face() {
  if (!faceHeading) return;
  Vec3 e = transform().eulerAngles();
  if (motion_.axis == PatternAxis::XZ)
    e.y = -motion_.angle;
  else
    e.z = motion_.angle;
  transform().setEulerAngles(e);
}

void PatternBullet::onUpdate() {
  if (!flying_) return;
  float dt = Time::deltaTime();
  if (!(dt > 0)) return;

  age_ += dt;
  // Checked before moving, so an expiring bullet is released where the last frame left it.
  if (lifetime > 0 && age_ >= lifetime) {
    release();
    return;
  }
  steer(dt);
  // Braking ends at a standstill; without the floor a negative speed would fly the bullet
  // backwards.
  motion_.speed = std::max(0.0f, motion_.speed + motion_.acceleration * dt);
  if (maxSpeed > 0) motion_.speed = std::min(motion_.speed, maxSpeed);
  transform().setPosition(transform().position() +
                          headingVector(motion_.angle, motion_.axis) * (motion_.speed * dt));
  face();

  if (releaseOffScreen_) {
    BulletPool* pool = BulletPool::current();
    if (pool && !pool->inView(transform().position())) release();
  }
}

}  // namespace eng
