#pragma once
// PatternShotActivator: an enemy behaviour that starts the shot-pattern
// controller on its object when the enemy wakes, and silences it for good
// when the enemy dies.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"

namespace eng {
class ShotPatternController;
}

namespace starlane {

class PatternShotActivator : public BehaviorScript {
  STARLANE_COMPONENT(PatternShotActivator, BehaviorScript)
 public:
  eng::Ref<eng::ShotPatternController> patternShotCtrl;  // on the same object, found on first use

  // Always true: a second activation leaves the running controller alone.
  bool Activate() override;
  void BehaviorOwnerDied() override;
};

}  // namespace starlane
