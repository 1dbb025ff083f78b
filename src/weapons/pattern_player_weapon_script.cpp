/*
 * Launches a shot together with the shot-pattern controller on its object, which onCreate looks up
 * and each Launch stops and starts afresh.
 */
#include "weapons/pattern_player_weapon_script.h"

#include "engine/core/scene_object.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "weapons/player_pattern_shot_ctrl.h"

namespace starlane {

void PatternPlayerWeaponScript::onCreate() {
  Super::onCreate();
  patternShotCtrl = getComponent<eng::ShotPatternController>();
}

void PatternPlayerWeaponScript::onStart() {
  Super::onStart();
  // Launched already this frame: the controller runs and keeps running.
  if (eng::ShotPatternController* ctrl = patternShotCtrl.get()) ctrl->startShotRoutine();
}

void PatternPlayerWeaponScript::Launch(bool fromPool) {
  // This comes first because it switches the object on, and a shot that was inactive until now
  // only gets its controller reference when onCreate runs.
  LaunchShot(fromPool, false, true);
  RestartController();
}

void PatternPlayerWeaponScript::RestartController() {
  eng::ShotPatternController* ctrl = patternShotCtrl.get();
  if (!ctrl) return;
  PlayerPatternShotCtrl::StopAll(*ctrl);
  ctrl->startShotRoutine();
}

}  // namespace starlane
