#pragma once
// PatternPlayerWeaponScript: a shot that carries a shot-pattern controller, so
// it fires patterns of its own while it flies (a shell that bursts into
// missiles, a pod that sprays a fan).
//
// The controller starts at every launch, not only the first: a pooled shot is
// switched off between flights, which ends the controller's routine mid-list,
// so each launch restarts it from a clean state.

#include "engine/core/ref.h"
#include "weapons/player_weapon_script.h"

namespace eng {
class ShotPatternController;
}

namespace starlane {

class PatternPlayerWeaponScript : public PlayerWeaponScript {
  STARLANE_COMPONENT(PatternPlayerWeaponScript, PlayerWeaponScript)
 public:
  eng::Ref<eng::ShotPatternController> patternShotCtrl;  // on the same object, taken when created

  void onCreate() override;
  void onStart() override;
  // Keeps the shot where it was placed (a pattern shot is never a sub-shot
  // put back in line) and plays its sound only with a sprite.
  void Launch(bool isFromPool) override;

 private:
  void RestartController();
};

}  // namespace starlane
