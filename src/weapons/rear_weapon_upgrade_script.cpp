/*
 * Marks the pickup earned and hides it before the ship takes it as rear weapon.
 */
#include "weapons/rear_weapon_upgrade_script.h"

#include "player/player_script.h"

namespace starlane {

void RearWeaponUpgradeScript::EarnedRoutine() {
  markEarned();
  hideAsCollected();
  if (PlayerScript* s = ship()) s->SetCurrentRearWeaponUpgrade(this);
}

}  // namespace starlane
