#pragma once
// SideWeaponUpgradeScript: a pickup that fills the ship's side slot with
// a side weapon; its template may be an attached weapon that is fitted to the ship once.

#include "weapons/weapon_upgrade_script.h"

namespace starlane {

class SideWeaponUpgradeScript : public WeaponUpgradeScript {
  STARLANE_COMPONENT(SideWeaponUpgradeScript, WeaponUpgradeScript)
 public:
  void EarnedRoutine() override;
};

}  // namespace starlane
