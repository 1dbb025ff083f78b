#pragma once
// DeactivateAfterDelayBehavior: a self-destruct timer. `timeBeforeDeactivate`
// seconds after activation the enemy dies with its whole death sequence
// (explosion, score, drops, the kill count); an object that is no enemy is
// just deactivated. An owner that died first is left alone.

#include "enemies/behavior_script.h"
#include "engine/core/routine.h"

namespace starlane {

class DeactivateAfterDelayBehavior : public BehaviorScript {
  STARLANE_COMPONENT(DeactivateAfterDelayBehavior, BehaviorScript)
 public:
  float timeBeforeDeactivate = 5;  // seconds

  static void declareFields(eng::FieldList& f);

  bool Activate() override;

 private:
  eng::Routine DelayThenDeactivate();
};

}  // namespace starlane
