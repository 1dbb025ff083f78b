// Collecting a weapon upgrade: the pickup hides itself and the ship fits an
// invisible copy into the upgrade's own slot.

#include "weapons/weapon_upgrade_script.h"

#include "engine/render/animator.h"
#include "player/ship_level.h"

namespace starlane::test {
namespace {

// Spawns live copies of the upgrade templates, calls EarnedRoutine on them directly instead of
// flying the ship into them, and checks both ends of the collection: the pickup left in the level
// and the copy fitted to the ship. Each test calls startLevel before it touches a template or the
// ship's slots.
class WeaponUpgradeScriptTest : public ShipLevelTest {
 protected:
  // A pickup of that upgrade floating in the level, as a pool hands it out.
  template <class Upgrade>
  Upgrade* pickup(const Upgrade* tpl) {
    SceneObject* o = eng::World::instantiate(tpl->object(), Vec3{1, 0.3f, 0});
    return o->getComponent<Upgrade>();
  }
  // Looks through the children as well, so a single child renderer left on is enough to fail the
  // checks for invisibility.
  static bool anyRendererOn(const SceneObject& o) {
    for (eng::Renderer* r : o.getComponentsInChildren<eng::Renderer>(true))
      if (r->enabled()) return true;
    return false;
  }
};

TEST_F(WeaponUpgradeScriptTest, AWeaponUpgradeIsAWeaponPickup) {
  startLevel();
  EXPECT_EQ(pickup(mainLaser)->type, ItemType::WEAPON);
  EXPECT_EQ(pickup(sideGun)->type, ItemType::WEAPON);
}

TEST_F(WeaponUpgradeScriptTest, CollectingFillsTheUpgradesOwnSlotWithAnInvisibleCopy) {
  PlayerScript* s = startLevel();
  struct Case {
    WeaponUpgradeScript* tpl;
    // A function rather than a pointer, because the slot has to be read after EarnedRoutine has
    // filled it; a value stored while the table is built would be the one from before the pickup.
    std::function<WeaponUpgradeScript*()> slot;
    bool removedLater;  // only the main weapon schedules its pickup's removal
  };
  const Case cases[] = {
      {mainLaser, [&] { return s->currentWeaponUpgradeScript.get(); }, true},
      {accessoryGun, [&] { return s->currentAccesoryWeaponUpgradeScript.get(); }, false},
      {rearCannon, [&] { return s->currentRearWeaponUpgradeScript.get(); }, false},
      {sideGun, [&] { return s->currentSideWeaponUpgradeScript.get(); }, false},
  };
  // The cases share one ship and fill its slots in turn, and the index checks after the loop rely
  // on what was fitted here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tpl->object().name());
    WeaponUpgradeScript* item = pickup(c.tpl);
    item->itemDescription = "NEW WEAPON";
    item->EarnedRoutine();
    EXPECT_TRUE(item->earned);
    EXPECT_FALSE(anyRendererOn(item->object()));
    EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->sortingOrder, -2);
    EXPECT_EQ(item->isInvoking("DestroyObjectInvoker"), c.removedLater);

    WeaponUpgradeScript* fitted = c.slot();
    ASSERT_NE(fitted, nullptr);
    EXPECT_NE(fitted, item);
    // One suffix comes from pickup() and one from the fitting, so the ship holds a copy of the
    // collected item and not of the template.
    EXPECT_EQ(fitted->object().name(), c.tpl->object().name() + "(Clone)(Clone)");
    EXPECT_EQ(fitted->object().parent(), &s->object());
    EXPECT_FALSE(anyRendererOn(fitted->object()));
    EXPECT_FALSE(fitted->getComponent<eng::Collider2D>()->enabled());
  }
  // Saved by the template's name.
  EXPECT_EQ(s->GetWeaponUpgradeScriptIndex(s->currentWeaponUpgradeScript.get()), 1);
  EXPECT_EQ(s->GetRearWeaponUpgradeScriptIndex(s->currentRearWeaponUpgradeScript.get()), 1);
}

TEST_F(WeaponUpgradeScriptTest, ACollectedAccessoryPlaysItsGrabAndStopsItsAnimator) {
  startLevel();
  std::vector<std::string> errors;
  const nlohmann::json j = {
      {"parameters",
       {{{"name", "Item_Grabbed_Bool"}, {"type", "bool"}}, {{"name", "Item_Type_Int"}, {"type", "int"}}}},
      {"states", {{{"name", "Idle"}, {"clip", nullptr}}}}};
  SceneObject* o = eng::World::createObject("AccessoryPickup");
  o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("item_weapon_accessory");
  auto* animator = o->addComponent<eng::Animator>();
  animator->controller =
      std::shared_ptr<const eng::AnimationSet>(eng::AnimationSet::parse(j, "Pickup", errors));
  // Starts away from zero so that the later check for 0 proves the routine reset it.
  animator->setInteger("Item_Type_Int", 3);
  auto* item = o->addComponent<AccesoryWeaponUpgradeScript>();
  item->playerWeapon = accessoryShot->getComponent<PlayerWeaponScript>();

  item->EarnedRoutine();
  EXPECT_TRUE(animator->getBool("Item_Grabbed_Bool"));
  EXPECT_EQ(animator->getInteger("Item_Type_Int"), 0);
  EXPECT_FALSE(animator->enabled());
  // This item was built with createObject instead of pickup(), so fitting adds the only suffix.
  EXPECT_EQ(fittedName(ship()->currentAccesoryWeaponUpgradeScript.get()), "AccessoryPickup(Clone)");
}

TEST_F(WeaponUpgradeScriptTest, ACollectedSideWeaponWithAnAttachedTemplateFitsItOnce) {
  PlayerScript* s = startLevel();
  pickup(sideShield)->EarnedRoutine();
  // The clone is read from the template shot itself, which is where collecting records it; the
  // assert stops the test before the next line dereferences a null.
  ASSERT_NE(attachedShot->getComponent<PlayerStaticWeaponScript>()->bulletClone.get(), nullptr);
  EXPECT_EQ(attachedShot->getComponent<PlayerStaticWeaponScript>()->bulletClone->parent(), &s->object());
}

}  // namespace
}  // namespace starlane::test
