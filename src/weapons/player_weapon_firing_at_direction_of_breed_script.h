#pragma once
// PlayerWeaponFiringAtDirectionOfBreedScript: the breeding enemy's shot. The
// enemy sets `direction` from its own axes; the shot turns it by -135 degrees
// about the view axis, then reads it in its own local frame.

#include "weapons/player_weapon_script.h"

namespace starlane {

class PlayerWeaponFiringAtDirectionOfBreedScript : public PlayerWeaponScript {
  STARLANE_COMPONENT(PlayerWeaponFiringAtDirectionOfBreedScript, PlayerWeaponScript)
 public:
  static constexpr float kTurnDegrees = -135.0f;

 protected:
  eng::Vec3 FrameStep(float dt) const override;
};

}  // namespace starlane
