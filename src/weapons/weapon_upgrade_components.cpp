/*
 * Adds the four weapon pickups to a component registry; WeaponUpgradeScript is listed beside the
 * classes derived from it because it is itself the main-slot pickup.
 */
#include "weapons/weapon_upgrade_components.h"

#include "engine/core/registry.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

namespace starlane {

void registerWeaponComponents(eng::ComponentRegistry& registry) {
  registry.add<WeaponUpgradeScript>();
  registry.add<AccesoryWeaponUpgradeScript>();
  registry.add<RearWeaponUpgradeScript>();
  registry.add<SideWeaponUpgradeScript>();
}

}  // namespace starlane
