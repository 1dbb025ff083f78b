#pragma once
// PlayerPatternBulletScript: what makes a pattern bullet hurt. The engine's
// PatternBullet only flies; this sits beside it on the bullet template and
// hits as the ship's shots do (same message, same `damage`, same impacts on
// ground, same removal on a hit or at the bullet limit), so enemies need not
// know which weapon hit them.
//
// It is in flight from the moment the bullet pool hands it out. Its motion,
// range and leaving the view are the PatternBullet's business; a removal
// switches the object off, which gives it back to the bullet pool.

#include "weapons/player_weapon_script.h"

namespace starlane {

class PlayerPatternBulletScript : public PlayerWeaponScript {
  STARLANE_COMPONENT(PlayerPatternBulletScript, PlayerWeaponScript)
 public:
  void onEnable() override;
  void onUpdate() override {}
  void onBecameInvisible() override {}
  void Launch(bool isFromPool) override;
};

}  // namespace starlane
