#pragma once
// DelayActivation: a firing behaviour like FireWeaponScript whose whole cycle
// (pause, burst, pause ...) runs inside one routine that stops, before or
// after a pause, once the enemy is dead. Each pause is written to the log.

#include "enemies/burst_firing_behavior.h"

namespace starlane {

class DelayActivation : public BurstFiringBehavior {
  STARLANE_COMPONENT(DelayActivation, BurstFiringBehavior)
 public:
  void StartFiringBullet() override;
  eng::Routine FireRoutine() override;
};

}  // namespace starlane
