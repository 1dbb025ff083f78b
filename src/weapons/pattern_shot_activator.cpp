/*
 * Ties a shot-pattern controller to an enemy's life: activation enables and starts it, and the
 * owner's death stops its volleys and disables it.
 */
#include "weapons/pattern_shot_activator.h"

#include "engine/core/scene_object.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "weapons/player_pattern_shot_ctrl.h"

namespace starlane {

bool PatternShotActivator::Activate() {
  // The controller starts only when the base class reports true; the caller gets true either way.
  if (Super::Activate()) {
    if (!patternShotCtrl) patternShotCtrl = getComponent<eng::ShotPatternController>();
    if (eng::ShotPatternController* ctrl = patternShotCtrl.get()) {
      ctrl->setEnabled(true);
      ctrl->startShotRoutine();
    }
  }
  return true;
}

void PatternShotActivator::BehaviorOwnerDied() {
  Super::BehaviorOwnerDied();
  if (eng::ShotPatternController* ctrl = patternShotCtrl.get()) {
    PlayerPatternShotCtrl::StopAll(*ctrl);
    ctrl->setEnabled(false);
  }
}

}  // namespace starlane
