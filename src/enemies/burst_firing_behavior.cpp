/*
 * Gives the firing behaviours their shared scene fields and one way into firing: the first
 * Activate calls StartFiringBullet, which the derived class supplies.
 */
#include "enemies/burst_firing_behavior.h"

#include "weapons/player_weapon_script.h"

namespace starlane {

void BurstFiringBehavior::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("weapon", &BurstFiringBehavior::weapon)
      .add("minTime", &BurstFiringBehavior::minTime)
      .add("maxTime", &BurstFiringBehavior::maxTime)
      .add("burstDelay", &BurstFiringBehavior::burstDelay)
      .add("minShotsPerBurst", &BurstFiringBehavior::minShotsPerBurst)
      .add("maxShotsPerBurst", &BurstFiringBehavior::maxShotsPerBurst);
}

bool BurstFiringBehavior::Activate() {
  // Stops a repeated activation from starting a second firing cycle beside the first.
  if (!Super::Activate()) return false;
  StartFiringBullet();
  return true;
}

}  // namespace starlane
