#pragma once
// AccesoryWeaponUpgradeScript: a pickup that fills the ship's accessory slot with
// an accessory weapon (fired in front of the ship, first of the four slots).

#include "weapons/weapon_upgrade_script.h"

namespace starlane {

class AccesoryWeaponUpgradeScript : public WeaponUpgradeScript {
  STARLANE_COMPONENT(AccesoryWeaponUpgradeScript, WeaponUpgradeScript)
 public:
  void EarnedRoutine() override;
};

}  // namespace starlane
