#pragma once
// FireWeaponScript: makes its enemy fire in random bursts once activated.
//
// Before each burst it waits a random pause in [minTime, maxTime]; a burst is
// minShotsPerBurst up to (not including) maxShotsPerBurst shots, burstDelay
// apart, each one the enemy's LaunchProjectile. A burst in progress when the
// enemy dies is completed; no burst starts after that.

#include "enemies/burst_firing_behavior.h"

namespace starlane {

class FireWeaponScript : public BurstFiringBehavior {
  STARLANE_COMPONENT(FireWeaponScript, BurstFiringBehavior)
 public:
  void StartFiringBullet() override;
  eng::Routine FireRoutine() override;

 private:
  void FireShot();
};

}  // namespace starlane
