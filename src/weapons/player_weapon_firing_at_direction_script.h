#pragma once
// PlayerWeaponFiringAtDirectionScript: a shot that flies along its own
// rotation: `direction` is read in the shot's local frame.

#include "weapons/player_weapon_script.h"

namespace starlane {

class PlayerWeaponFiringAtDirectionScript : public PlayerWeaponScript {
  STARLANE_COMPONENT(PlayerWeaponFiringAtDirectionScript, PlayerWeaponScript)
 public:
  void Launch(bool isFromPool) override { LaunchShot(isFromPool, true, true); }

 protected:
  eng::Vec3 FrameStep(float dt) const override;
};

}  // namespace starlane
