#pragma once
// FireWeaponScript: makes its enemy fire in random bursts once activated.
//
// Before each burst it waits a random pause in [minTime, maxTime]; a burst is
// minShotsPerBurst up to (not including) maxShotsPerBurst shots, burstDelay
// apart, each one the enemy's LaunchProjectile. A burst in progress when the
// enemy dies is completed; no burst starts after that.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace starlane {

class PlayerWeaponScript;

class FireWeaponScript : public BehaviorScript {
  STARLANE_COMPONENT(FireWeaponScript, BehaviorScript)
 public:
  eng::Ref<PlayerWeaponScript> weapon;  // kept for scenes that set it; the enemy's template is fired
  float minTime = 0;
  float maxTime = 0;
  float burstDelay = 0.1f;
  int minShotsPerBurst = 1;
  int maxShotsPerBurst = 1;

  static void declareFields(eng::FieldList& f);

  bool Activate() override;
  void BehaviorOwnerDied() override;
  void onUpdate() override {}
  virtual void StartFiringBullet();
  virtual eng::Routine FireRoutine();

 private:
  void FireShot();
};

}  // namespace starlane
