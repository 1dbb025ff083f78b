#pragma once
// Shot patterns: components that fire a volley of pooled bullets when told to
// shoot, usually by a ShotPatternController that owns a list of them.
//
// ShotPattern is the base the game extends: shoot() starts shotRoutine(), a
// timed routine on the pattern, which a derived pattern overrides with its own
// volley. The helpers below take bullets from the pool at the pattern's pose
// and fire them with its numbers. A routine keeps the shooting flag for the
// length of its volley (beginShot / finishShot), so a pattern told to shoot
// while busy ignores it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/patterns/pattern_bullet.h"

#include <string>

namespace eng {

class ShotPatternController;

class ShotPattern : public Component {
  STARLANE_COMPONENT(ShotPattern, Component)
 public:
  static void declareFields(FieldList& f);

  // Fires the volley (starts shotRoutine). Nothing fires while the object is inactive.
  virtual void shoot();
  bool shooting() const { return shooting_; }
  void setShooting(bool shooting) { shooting_ = shooting; }

  ShotPatternController* controller() const { return controller_.get(); }
  void setController(ShotPatternController* controller) { controller_.reset(controller); }
  // The controller's axis mode; XY without a controller.
  PatternAxis axis() const;

  // Scene-set, shared by the patterns.
  Ref<SceneObject> bulletTemplate;  // a template (or inactive object) with a PatternBullet
  int bulletCount = 1;
  float bulletSpeed = 2;
  float acceleration = 0;
  float turnRate = 0;      // degrees per second, see BulletMotion
  float betweenDelay = 0;  // seconds between the bullets of a volley; 0: all at once

 protected:
  // The base volley fires nothing.
  virtual Routine shotRoutine();

  // Sets the shooting flag; false (and nothing set) when a volley is already under way.
  bool beginShot();
  void finishShot() { shooting_ = false; }
  // False, with a warning, when the count or the speed would fire nothing.
  bool numbersValid() const;

  // A bullet from the pool at this pattern's position and rotation; null when
  // the pool is exhausted or there is no template or pool (logged).
  PatternBullet* takeBullet();
  // The pattern's speed, acceleration, turn rate and axis at that angle.
  BulletMotion motionAt(float angle) const;
  // Fires it; the pool takes it back when it leaves the view.
  void fireBullet(PatternBullet& bullet, BulletMotion motion);

 private:
  bool shooting_ = false;
  Ref<ShotPatternController> controller_;
};

// bulletCount bullets in a fan `spread` degrees apart around `angle`, all at
// once or one every betweenDelay seconds. One bullet with spread 0 is a plain
// shot; a delay with spread 0 is a burst in a line.
class SpreadShot : public ShotPattern {
  STARLANE_COMPONENT(SpreadShot, ShotPattern)
 public:
  static void declareFields(FieldList& f);

  float angle = 0;
  float spread = 15;

 protected:
  Routine shotRoutine() override;
};

// Bullets that home on a target: the one set, or (with targetByTag) the
// nearest active object with targetTag. Before each bullet a target that is
// no longer worth chasing (keepTarget) is dropped and, by tag, another chosen.
// Bullets go towards the target (or at `fallbackAngle` without one) and keep
// turning towards it within homingRange.
class HomingShot : public ShotPattern {
  STARLANE_COMPONENT(HomingShot, ShotPattern)
 public:
  static void declareFields(FieldList& f);

  Ref<SceneObject> target;
  bool targetByTag = false;
  std::string targetTag;
  float homingRange = 0;  // degrees; 0: no limit
  float fallbackAngle = 0;

 protected:
  Routine shotRoutine() override;
  // The nearest active object tagged targetTag, from this pattern; null when none.
  virtual SceneObject* chooseTarget();
  // False drops the target before the next bullet; by default while it is active.
  virtual bool keepTarget(const SceneObject& current) const;
};

}  // namespace eng
