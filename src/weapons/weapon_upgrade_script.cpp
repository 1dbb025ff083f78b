/*
 * Turns a collected weapon pickup into ship equipment. EarnedRoutine marks the item earned, hides
 * it, hands it to the ship and then schedules its removal; the hiding must come before the
 * hand-over. The marking, hiding and ship lookup are separate steps so that the other slots'
 * upgrades can reuse them.
 */
#include "weapons/weapon_upgrade_script.h"

#include "core/object_pooler_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"
#include "weapons/player_weapon_script.h"

namespace starlane {

void WeaponUpgradeScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("playerWeapon", &WeaponUpgradeScript::playerWeapon)
      .add("weaponPool", &WeaponUpgradeScript::weaponPool);
}

void WeaponUpgradeScript::onCreate() {
  Super::onCreate();
  type = ItemType::WEAPON;
}

// Uses the cached playerScript first and searches by tag only when it is empty. The result may be
// null, and callers then skip the fitting.
PlayerScript* WeaponUpgradeScript::ship() const {
  if (PlayerScript* s = playerScript.get()) return s;
  eng::SceneObject* p = eng::World::findWithTag("Player");
  return p ? p->getComponent<PlayerScript>() : nullptr;
}

void WeaponUpgradeScript::hideAsCollected() {
  PlayPickedUpAnimation();
  if (mySpriteRdr) mySpriteRdr->sortingOrder = -2;
  // The ship copies this object next, so the copy starts invisible too.
  for (eng::Renderer* r : object().getComponentsInChildren<eng::Renderer>(true)) r->setEnabled(false);
  startRoutine(ShowMessage(itemDescription));
}

void WeaponUpgradeScript::EarnedRoutine() {
  markEarned();
  hideAsCollected();
  if (PlayerScript* s = ship()) s->SetCurrentWeaponUpgrade(this);
  invoke("DestroyObjectInvoker", 5);
}

}  // namespace starlane
