/*
 * Turns a pattern's numbers into fired bullets. shoot() starts the virtual shotRoutine(); the
 * spread and homing volleys check their numbers, claim the shooting flag, then for each bullet
 * take one from the pool, build its motion with motionAt() and hand both to fireBullet(). A volley
 * that has claimed the flag has to reach finishShot(), because beginShot() refuses the next one
 * while it is set.
 */
#include "engine/patterns/shot_pattern.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/patterns/bullet_pool.h"
#include "engine/patterns/shot_pattern_controller.h"

#include <limits>

namespace eng {

void ShotPattern::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("bulletTemplate", &ShotPattern::bulletTemplate)
      .add("bulletCount", &ShotPattern::bulletCount)
      .add("bulletSpeed", &ShotPattern::bulletSpeed)
      .add("acceleration", &ShotPattern::acceleration)
      .add("turnRate", &ShotPattern::turnRate)
      .add("betweenDelay", &ShotPattern::betweenDelay);
}

void ShotPattern::shoot() { startRoutine(shotRoutine()); }

Routine ShotPattern::shotRoutine() { co_return; }

PatternAxis ShotPattern::axis() const {
  ShotPatternController* c = controller();
  return c ? c->axis : PatternAxis::XY;
}

bool ShotPattern::beginShot() {
  if (shooting_) return false;
  shooting_ = true;
  return true;
}

bool ShotPattern::numbersValid() const {
  if (bulletCount > 0 && bulletSpeed > 0) return true;
  Log::warning("{} on \"{}\": bulletCount {} and bulletSpeed {} fire nothing", typeName(), name(),
               bulletCount, bulletSpeed);
  return false;
}

PatternBullet* ShotPattern::takeBullet() {
  SceneObject* tpl = bulletTemplate.get();
  if (!tpl) {
    Log::warning("{} on \"{}\": no bullet template", typeName(), name());
    return nullptr;
  }
  BulletPool* pool = BulletPool::current();
  if (!pool) {
    Log::error("{} on \"{}\": no bullet pool (installPatterns was not called)", typeName(), name());
    return nullptr;
  }
  return pool->take(*tpl, transform().position(), transform().eulerAngles());
}

BulletMotion ShotPattern::motionAt(float angle) const {
  BulletMotion m;
  m.speed = bulletSpeed;
  m.angle = angle;
  m.acceleration = acceleration;
  m.turnRate = turnRate;
  m.axis = axis();
  return m;
}

void ShotPattern::fireBullet(PatternBullet& bullet, BulletMotion motion) {
  bullet.fire(std::move(motion));
  bullet.releaseWhenOffScreen();
}

// ---- SpreadShot ------------------------------------------------------------------

void SpreadShot::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("angle", &SpreadShot::angle).add("spread", &SpreadShot::spread);
}

Routine SpreadShot::shotRoutine() {
  // The numbers are tested first because beginShot() sets the flag, and this early exit does not
  // clear it.
  if (!numbersValid() || !beginShot()) co_return;
  // The fan's centre as an index, which may fall between two bullets. With 4 bullets it is 1.5, so
  // angle 0 and spread 10 give -15, -5, 5 and 15; with 3 bullets it is 1 and the second flies
  // exactly along angle.
  const float middle = static_cast<float>(bulletCount - 1) * 0.5f;
  for (int i = 0; i < bulletCount; ++i) {
    if (i > 0 && betweenDelay > 0) co_await waitSeconds(betweenDelay);
    PatternBullet* b = takeBullet();
    // Leaves the loop instead of the routine, so finishShot() still runs and the pattern can shoot
    // again.
    if (!b) break;
    fireBullet(*b, motionAt(angle + spread * (static_cast<float>(i) - middle)));
  }
  finishShot();
}

// ---- HomingShot ------------------------------------------------------------------

void HomingShot::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("target", &HomingShot::target)
      .add("targetByTag", &HomingShot::targetByTag)
      .add("targetTag", &HomingShot::targetTag)
      .add("homingRange", &HomingShot::homingRange)
      .add("fallbackAngle", &HomingShot::fallbackAngle);
}

SceneObject* HomingShot::chooseTarget() {
  if (targetTag.empty()) return nullptr;
  const Vec3 from = transform().position();
  SceneObject* best = nullptr;
  // Starts at the largest float so that the first object at an ordinary distance wins. The strict
  // comparison below keeps the earlier object when two are equally near.
  float bestDistance = std::numeric_limits<float>::max();
  for (SceneObject* o : World::findAllWithTag(targetTag)) {
    float d = Vec3::distance(from, o->transform().position());
    if (d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

// A pooled target that went inactive is as good as gone.
bool HomingShot::keepTarget(const SceneObject& current) const { return current.activeInHierarchy(); }

Routine HomingShot::shotRoutine() {
  if (!numbersValid() || !beginShot()) co_return;
  for (int i = 0; i < bulletCount; ++i) {
    if (i > 0 && betweenDelay > 0) co_await waitSeconds(betweenDelay);
    PatternBullet* b = takeBullet();
    if (!b) break;
    // Checked again for each bullet, since the target may go inactive during a delay. Dropping
    // comes before choosing, so a replacement found by tag already serves this bullet; without
    // targetByTag the bullet leaves at fallbackAngle.
    if (target && !keepTarget(*target)) target.reset();
    if (targetByTag && !target) target.reset(chooseTarget());
    SceneObject* t = target.get();
    BulletMotion m =
        motionAt(t ? angleTowards(transform().position(), t->transform().position(), axis()) : fallbackAngle);
    m.homing = true;
    m.target = target;
    m.homingRange = homingRange;
    fireBullet(*b, std::move(m));
  }
  finishShot();
}

}  // namespace eng
