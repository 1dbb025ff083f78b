#pragma once
// GroupDelayActivationScript: once activated, wakes the enemies below its
// object one after another, `burstDelay` seconds apart, by activating each
// one's behaviours that wait for a group (those not woken by the detector).
// A column of enemies on one path leaves its start in single file this way.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace starlane {

class EnemyScript;

class GroupDelayActivationScript : public BehaviorScript {
  STARLANE_COMPONENT(GroupDelayActivationScript, BehaviorScript)
 public:
  std::vector<eng::Ref<EnemyScript>> enemies;  // below this object, in hierarchy order, when created
  float burstDelay = 0;                        // seconds between two enemies

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  bool Activate() override;

 private:
  eng::Routine ActivateEnemies();
};

}  // namespace starlane
