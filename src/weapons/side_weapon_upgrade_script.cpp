/*
 * Marks the pickup earned and hides it before the ship takes it as side weapon.
 */
#include "weapons/side_weapon_upgrade_script.h"

#include "player/player_script.h"

namespace starlane {

void SideWeaponUpgradeScript::EarnedRoutine() {
  markEarned();
  hideAsCollected();
  if (PlayerScript* s = ship()) s->SetCurrentSideWeaponUpgrade(this);
}

}  // namespace starlane
