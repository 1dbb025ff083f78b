#pragma once
// WeaponUpgradeScript: a pickup that fills the ship's main weapon slot.
//
// It names the slot's template projectile (whose shootDelay and lastShotTime
// are the slot's cadence) and the pool the slot fires from. Collected, it hides
// itself and the ship fits a copy of it; the copy is what fires. The
// accessory, rear and side upgrades derive from it and fill their own slots.

#include "engine/core/ref.h"
#include "items/item_upgrade_script.h"

namespace starlane {

class ObjectPoolerScript;
class PlayerWeaponScript;

class WeaponUpgradeScript : public ItemUpgradeScript {
  STARLANE_COMPONENT(WeaponUpgradeScript, ItemUpgradeScript)
 public:
  eng::Ref<PlayerWeaponScript> playerWeapon;  // the slot's template projectile
  eng::Ref<ObjectPoolerScript> weaponPool;    // the slot fires from here

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  // Weapon upgrades never roll a random item type.
  void SetItemType() override {}
  void EarnedRoutine() override;

 protected:
  // The steps every weapon upgrade takes when collected, before and after its
  // slot-specific ones.
  void markEarned() { earned = true; }
  void hideAsCollected();
  PlayerScript* ship() const;
};

}  // namespace starlane
