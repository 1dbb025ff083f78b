// The ship's four weapon slots: fitting copies, the attached side weapon, the
// catalogue indices, the restoring at a level start and the saving when a
// level is won, through the preference file across a restart of the game.

#include "player/ship_level.h"

#include "progress/level_manager.h"

namespace starlane::test {
namespace {

using eng::Prefs;

class PlayerSlotsTest : public ShipLevelTest {
 protected:
  // The attached side weapons riding on the ship.
  int attachedCopies() const {
    // A destroyed object stays among the children until the frame ends, so pending ones are
    // skipped; otherwise a replaced weapon would be counted beside its successor.
    int n = 0;
    for (SceneObject* child : ship()->object().children())
      if (child->getComponent<PlayerStaticWeaponScript>() && !child->destroyPending()) ++n;
    return n;
  }
  // Indices count from 0 within each slot's own catalogue. Call it before startLevel, which reads
  // them.
  void storeSlots(int levelNumber, int main, int accessory, int rear, int side) {
    LevelManager::SaveCurrentWeaponUpgradeScriptIndex(levelNumber, main);
    LevelManager::SaveCurrentAccesoryWeaponUpgradeScriptIndex(levelNumber, accessory);
    LevelManager::SaveCurrentRearWeaponUpgradeScriptIndex(levelNumber, rear);
    LevelManager::SaveCurrentSideWeaponUpgradeScriptIndex(levelNumber, side);
  }
};

TEST_F(PlayerSlotsTest, LevelOneStartsWithTheDefaultMainWeaponAndTheOtherSlotsEmpty) {
  struct Case {
    bool withDefault;
    const char* main;
  };
  // Without a default the main slot falls back to the catalogue, here MainBasic.
  for (Case c : {Case{true, "MainDefault(Clone)"}, Case{false, "MainBasic(Clone)"}}) {
    SCOPED_TRACE(c.main);
    options.withDefaultWeapon = c.withDefault;
    PlayerScript* s = startLevel(1);
    WeaponUpgradeScript* main = s->currentWeaponUpgradeScript.get();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->object().name(), c.main);
    // As a child of the ship the copy moves with it.
    EXPECT_EQ(main->object().parent(), &s->object());
    EXPECT_FALSE(main->getComponent<eng::Collider2D>()->enabled());  // never collected again
    EXPECT_EQ(s->currentAccesoryWeaponUpgradeScript.get(), nullptr);
    EXPECT_EQ(s->currentRearWeaponUpgradeScript.get(), nullptr);
    EXPECT_EQ(s->currentSideWeaponUpgradeScript.get(), nullptr);
  }
}

TEST_F(PlayerSlotsTest, AWonLevelCarriesItsShipIntoTheNextLevelAcrossARestartOfTheGame) {
  PlayerScript* s = startLevel(2);
  // The shield has to be down for the 30 damage below to count.
  dropShield();
  s->SetCurrentWeaponUpgrade(mainLaser);
  s->SetCurrentAccesoryWeaponUpgrade(accessoryGun);
  s->SetCurrentRearWeaponUpgrade(rearCannon);
  s->SetCurrentSideWeaponUpgrade(sideShield);
  s->UpdateScore(500);
  s->lifes = 4;
  s->object().sendMessage("ApplyDamageMessageReceiver", 30.0f);
  // The win comes after the fitting, score, lives and damage, because those are the values it
  // carries over.
  s->object().sendMessage("BossDefeated");
  // Leaves time for the victory sequence to finish; the assert then confirms that level 3 is next
  // before its stored values are tested.
  run(5);
  ASSERT_EQ(mainScript()->level, 3);

  restartGame();
  // The pointer from before the restart belongs to the old ship, so it is taken again.
  s = startLevel(3);
  EXPECT_EQ(s->lifes, 4);
  // Full health of 100 less the 30 damage, which also gives the bar its 0.7.
  EXPECT_FLOAT_EQ(s->health, 70);
  EXPECT_NEAR(barFill(), 0.7f, 1e-4f);
  EXPECT_EQ(s->score, 500);
  EXPECT_EQ(fittedName(s->currentWeaponUpgradeScript.get()), "MainLaser(Clone)");
  EXPECT_EQ(fittedName(s->currentAccesoryWeaponUpgradeScript.get()), "AccessoryGun(Clone)");
  EXPECT_EQ(fittedName(s->currentRearWeaponUpgradeScript.get()), "RearCannon(Clone)");
  EXPECT_EQ(fittedName(s->currentSideWeaponUpgradeScript.get()), "SideShield(Clone)");
  // The attached weapon is not stored itself; restoring SideShield attaches it again, and just
  // once.
  EXPECT_EQ(attachedCopies(), 1);
}

TEST_F(PlayerSlotsTest, ALevelStartsWithTheValuesStoredForIt) {
  Prefs::setInt("level4Lives", 2);
  Prefs::setFloat("level4Health", 40);
  Prefs::setInt("level4StartingScore", 7000);
  // Main 1 is MainLaser, rear 0 is RearGun and side 2 is SideShield2, as checked below.
  storeSlots(4, 1, 0, 0, 2);
  PlayerScript* s = startLevel(4);
  EXPECT_EQ(s->lifes, 2);
  EXPECT_FLOAT_EQ(s->health, 40);  // the respawn's full health is put back
  EXPECT_NEAR(barFill(), 0.4f, 1e-4f);
  EXPECT_EQ(s->score, 7000);
  EXPECT_EQ(fittedName(s->currentWeaponUpgradeScript.get()), "MainLaser(Clone)");
  EXPECT_EQ(fittedName(s->currentRearWeaponUpgradeScript.get()), "RearGun(Clone)");
  EXPECT_EQ(fittedName(s->currentSideWeaponUpgradeScript.get()), "SideShield2(Clone)");
  EXPECT_EQ(lifesText(), "2");
}

TEST_F(PlayerSlotsTest, StoredHealthAboveTheMaximumIsCapped) {
  Prefs::setFloat("level2Health", 250);
  EXPECT_FLOAT_EQ(startLevel(2)->health, 100);
}

TEST_F(PlayerSlotsTest, IndicesOutsideTheirCataloguesFitTheDefaultOrNothing) {
  // Main 7, accessory 5 and side 3 lie past the end, side by just one since index 2 is
  // SideShield2; rear -3 lies below the start.
  storeSlots(2, 7, 5, -3, 3);
  // Has to exist before the level starts, since the messages are logged during the start.
  eng::test::LogCapture logs;
  PlayerScript* s = startLevel(2);
  EXPECT_TRUE(logs.contains("weaponIndex =7"));
  EXPECT_TRUE(logs.contains("accesoryWeaponIndex =5"));
  EXPECT_TRUE(logs.contains("Assigning side weapon"));
  EXPECT_EQ(fittedName(s->currentWeaponUpgradeScript.get()), "MainDefault(Clone)");
  EXPECT_EQ(s->currentAccesoryWeaponUpgradeScript.get(), nullptr);
  EXPECT_EQ(s->currentRearWeaponUpgradeScript.get(), nullptr);
  EXPECT_EQ(s->currentSideWeaponUpgradeScript.get(), nullptr);
}

TEST_F(PlayerSlotsTest, AnEmptyMainCatalogueWithoutADefaultFitsNothingAndSaysSo) {
  // Both sources of a main weapon are switched off; the options take effect at the next
  // startLevel.
  options.withDefaultWeapon = false;
  options.withMainCatalogue = false;
  eng::test::LogCapture logs;
  PlayerScript* s = startLevel(1);
  EXPECT_EQ(s->currentWeaponUpgradeScript.get(), nullptr);
  EXPECT_TRUE(logs.contains("no main weapon to fit"));
  EXPECT_TRUE(s->canShoot);  // the level still starts
}

TEST_F(PlayerSlotsTest, AFittedUpgradeIsSavedByTheNameOfItsTemplate) {
  PlayerScript* s = startLevel(1);
  s->SetCurrentRearWeaponUpgrade(rearCannon);
  // A copy of a copy (a collected pickup from a pool) still names its template.
  s->currentRearWeaponUpgradeScript->object().setName("RearCannon(Clone)(Clone)");
  // The lookup compares names without their "(Clone)" endings, however many there are, and finds
  // RearCannon at 1.
  EXPECT_EQ(s->GetRearWeaponUpgradeScriptIndex(s->currentRearWeaponUpgradeScript.get()), 1);
  // The main slot answers 0 for no upgrade or an unknown one, so its index always points at the
  // first entry; the other slots answer -1, meaning empty.
  EXPECT_EQ(s->GetWeaponUpgradeScriptIndex(nullptr), 0);
  EXPECT_EQ(s->GetSideWeaponUpgradeScriptIndex(nullptr), -1);
  // Nothing in the catalogue goes by these names.
  EXPECT_EQ(s->GetWeaponUpgradeScriptIndex(s->currentWeaponUpgradeScript.get()), 0);  // "MainDefault"
  s->currentRearWeaponUpgradeScript->object().setName("Harpoon");
  EXPECT_EQ(s->GetRearWeaponUpgradeScriptIndex(s->currentRearWeaponUpgradeScript.get()), -1);
}

TEST_F(PlayerSlotsTest, RefittingAWeaponReplacesTheCopyAndTheSlotFiresOnTheNextRequest) {
  PlayerScript* s = startLevel(1);
  s->SetCurrentWeaponUpgrade(mainLaser);
  WeaponUpgradeScript* first = s->currentWeaponUpgradeScript.get();
  s->LaunchProjectile();
  ASSERT_EQ(ShotProbe::handedOut, std::vector<std::string>{"main"});
  // Kept as a pointer to the shot itself, because the refit empties the pool and the shot could
  // not be found there afterwards.
  SceneObject* inFlight = eng::World::find("ObjectPool MainShots")
                              ->getComponent<ObjectPoolerScript>()
                              ->pooledObjects.front()
                              .get();

  s->SetCurrentWeaponUpgrade(mainLaser);
  tick();
  // The old copy may be gone by now, so its address is only compared, never followed.
  EXPECT_NE(s->currentWeaponUpgradeScript.get(), first);
  EXPECT_TRUE(inFlight->activeInHierarchy());  // shots already out fly on
  EXPECT_TRUE(
      eng::World::find("ObjectPool MainShots")->getComponent<ObjectPoolerScript>()->pooledObjects.empty());
  ShotProbe::handedOut.clear();
  // Only one frame has passed since the last main shot, so a cadence carried over from the old
  // copy would hold this request back.
  s->LaunchProjectile();
  EXPECT_EQ(ShotProbe::handedOut, std::vector<std::string>{"main"});
}

TEST_F(PlayerSlotsTest, ARefittedSlotLeavesOneCopyUnderTheShip) {
  PlayerScript* s = startLevel(1);
  s->SetCurrentWeaponUpgrade(mainLaser);
  tick();
  // Counted after a tick, when the copy from the level start has already left the children.
  const std::size_t before = s->object().children().size();
  // Were only the script removed and its object left behind, four refits would add four children.
  for (int i = 0; i < 4; ++i) {
    s->SetCurrentWeaponUpgrade(mainLaser);
    tick();
  }
  EXPECT_EQ(s->object().children().size(), before) << "each refit replaces the copy's whole object";
}

TEST_F(PlayerSlotsTest, TheAttachedSideWeaponComesAndGoesWithItsSlot) {
  PlayerScript* s = startLevel(1);
  s->SetCurrentSideWeaponUpgrade(sideShield);
  EXPECT_EQ(attachedCopies(), 1);
  // The shot template, not the fitted upgrade, holds the reference to the copy now riding on the
  // ship.
  SceneObject* firstCopy = attachedShot->getComponent<PlayerStaticWeaponScript>()->bulletClone.get();
  ASSERT_NE(firstCopy, nullptr);
  EXPECT_EQ(firstCopy->parent(), &s->object());

  s->SetCurrentSideWeaponUpgrade(sideShield2);
  tick();
  EXPECT_EQ(attachedCopies(), 1);
  // Both shields use the same shot template, so its reference must now point at the new copy.
  EXPECT_NE(attachedShot->getComponent<PlayerStaticWeaponScript>()->bulletClone.get(), firstCopy);

  // SideGun fires from a pool and attaches nothing, so the riding weapon has to leave with the old
  // upgrade.
  s->SetCurrentSideWeaponUpgrade(sideGun);
  tick();
  EXPECT_EQ(attachedCopies(), 0);
  s->SetCurrentSideWeaponUpgrade(nullptr);
  EXPECT_EQ(s->currentSideWeaponUpgradeScript.get(), nullptr);
}

}  // namespace
}  // namespace starlane::test
