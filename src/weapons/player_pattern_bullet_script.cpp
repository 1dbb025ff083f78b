#include "weapons/player_pattern_bullet_script.h"

namespace starlane {

void PlayerPatternBulletScript::onEnable() {
  // Handed out by the bullet pool: flying already, with the collider a hit may
  // have switched off during its last flight.
  Launch(true);
  SetColliderEnabled(true);
}

void PlayerPatternBulletScript::Launch(bool fromPool) { LaunchShot(fromPool, false, true); }

}  // namespace starlane
