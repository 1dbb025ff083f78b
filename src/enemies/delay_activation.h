#pragma once
// DelayActivation: a firing behaviour like FireWeaponScript whose whole cycle
// (pause, burst, pause ...) runs inside one routine that stops, before or
// after a pause, once the enemy is dead. Each pause is written to the log.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace starlane {

class PlayerWeaponScript;

class DelayActivation : public BehaviorScript {
  STARLANE_COMPONENT(DelayActivation, BehaviorScript)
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
};

}  // namespace starlane
