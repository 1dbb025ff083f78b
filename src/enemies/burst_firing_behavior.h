#pragma once
// BurstFiringBehavior: what the two firing behaviours share — their fields
// (random pauses in [minTime, maxTime], bursts of minShotsPerBurst up to but
// not including maxShotsPerBurst shots, burstDelay apart) and starting to fire
// once activated. How the cycle runs is each behaviour's own FireRoutine.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace starlane {

class PlayerWeaponScript;

class BurstFiringBehavior : public BehaviorScript {
  STARLANE_COMPONENT(BurstFiringBehavior, BehaviorScript)
 public:
  eng::Ref<PlayerWeaponScript> weapon;  // kept for scenes that set it; the enemy's template is fired
  float minTime = 0;
  float maxTime = 0;
  float burstDelay = 0.1f;
  int minShotsPerBurst = 1;
  int maxShotsPerBurst = 1;

  static void declareFields(eng::FieldList& f);

  bool Activate() override;
  void onUpdate() override {}
  virtual void StartFiringBullet() = 0;
  virtual eng::Routine FireRoutine() = 0;
};

}  // namespace starlane
