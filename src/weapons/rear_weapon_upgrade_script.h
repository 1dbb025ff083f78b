#pragma once
// RearWeaponUpgradeScript: a pickup that fills the ship's rear slot with
// a rear weapon (fired from behind the ship).

#include "weapons/weapon_upgrade_script.h"

namespace starlane {

class RearWeaponUpgradeScript : public WeaponUpgradeScript {
  STARLANE_COMPONENT(RearWeaponUpgradeScript, WeaponUpgradeScript)
 public:
  void EarnedRoutine() override;
};

}  // namespace starlane
