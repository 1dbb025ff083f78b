// The ship's survival: the shield, survived and lethal hits, the death
// sequence, respawn, game over, the pickups' messages, the health bar, and the
// end-of-level sequence after the boss.

#include "player/ship_level.h"

#include "core/game_event_manager.h"
#include "engine/core/accessibility.h"
#include "progress/level_manager.h"

namespace starlane::test {
namespace {

using eng::Prefs;

// Damage goes in as a message to the ship's object, not as a direct call, so the tests cover the
// receiver as well as the damage code behind it.
class PlayerDamageTest : public ShipLevelTest {
 protected:
  // A started level with the respawn shield already gone.
  PlayerScript* exposedShip(int levelNumber = 1) {
    PlayerScript* s = startLevel(levelNumber);
    dropShield();
    return s;
  }
  void hit(float damage) { ship()->object().sendMessage("ApplyDamageMessageReceiver", damage); }
  // Counts the copies that are active now, not how many were ever shown.
  int explosionsOut() const { return activeCopies("ObjectPool PlayerExplosions"); }
  std::string uiLifesText() const { return mainScript()->uiLifes->getComponent<eng::TextMesh>()->text; }
};

TEST_F(PlayerDamageTest, TheShieldAbsorbsHits) {
  PlayerScript* s = startLevel();
  ASSERT_TRUE(shieldUp());
  EXPECT_TRUE(s->IsInvicible());
  hit(60);
  tick();
  EXPECT_FLOAT_EQ(s->health, 100);
  EXPECT_EQ(explosionsOut(), 0);
}

TEST_F(PlayerDamageTest, ASurvivedHitExplodesOnTopTintsTheShipAndUpdatesTheBar) {
  PlayerScript* s = exposedShip();
  eng::test::LogCapture logs;
  hit(30);
  EXPECT_TRUE(logs.contains("Player received damage of 30 - health becomes 70"));
  EXPECT_FLOAT_EQ(s->health, 70);
  EXPECT_NEAR(barFill(), 0.7f, 1e-4f);
  ASSERT_NE(s->explosionClone.get(), nullptr);
  const Vec3 boom = s->explosionClone->transform().position();
  // A smaller z and a high sorting order together put the explosion in front of the ship.
  EXPECT_FLOAT_EQ(boom.z, s->transform().position().z - 0.1f);
  EXPECT_EQ(s->explosionClone->getComponent<eng::SpriteRenderer>()->sortingOrder, 3);

  // Orange for the whole routine (about a second), then the ship's own colour.
  const eng::Color orange{1, 0.5f, 0, 1};
  for (int i = 0; i < 50; ++i) {
    tick();
    ASSERT_EQ(shipSprite()->color, orange) << "frame " << i;
  }
  // Together with the 50 frames above, this second takes the test past the end of the routine.
  run(1);
  EXPECT_EQ(shipSprite()->color, s->originalColor);
  EXPECT_TRUE(s->canMove);
}

TEST_F(PlayerDamageTest, WithReducedFlashingAHitOnlyTingesTheShip) {
  eng::Accessibility::setReduceFlashing(true);
  PlayerScript* s = exposedShip();
  hit(30);
  const eng::Color softened = eng::Accessibility::flashColor({1, 0.5f, 0, 1}, s->originalColor);
  // If the softened colour were the full orange, the loop below would pass without proving
  // anything.
  ASSERT_NE(softened, (eng::Color{1, 0.5f, 0, 1}));
  for (int i = 0; i < 50; ++i) {
    tick();
    ASSERT_EQ(shipSprite()->color, softened) << "frame " << i;
  }
}

TEST_F(PlayerDamageTest, AHitOfExactlyTheRemainingHealthIsLethal) {
  struct Case {
    float damage;
    bool lethal;
  };
  // Health starts at 100, so 99.5 leaves half a point and the ship lives. Exactly 0 is already
  // death, and 250 shows that damage beyond the remaining health ends the same way.
  for (Case c : {Case{99.5f, false}, Case{100, true}, Case{250, true}}) {
    SCOPED_TRACE(c.damage);
    PlayerScript* s = exposedShip();
    hit(c.damage);
    // No tick comes between the hit and these checks: movement, sprite and collider are switched
    // off within the hit itself.
    EXPECT_EQ(s->canMove, !c.lethal);
    EXPECT_EQ(shipSprite()->enabled(), !c.lethal);
    EXPECT_EQ(s->getComponent<eng::Collider2D>()->enabled(), !c.lethal);
  }
}

TEST_F(PlayerDamageTest, DyingWithLivesLeftExplodesThenRespawnsInPlaceWithAShield) {
  PlayerScript* s = exposedShip();
  const Vec3 place = s->transform().localPosition();
  hit(100);
  EXPECT_FALSE(eng::World::find("PlayerExhaust")->getComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_FALSE(shipChildActive("Exhaust/ExhaustParticle"));
  EXPECT_FALSE(mainScript()->showDebugGUI);

  // Late enough for all six explosions, but still before the chain ends, so the life is not taken
  // yet.
  run(0.55f);
  EXPECT_EQ(explosionsOut(), 6);
  // The ship may shake by up to 0.04 per explosion, so six of them can move it at most 0.24 from
  // where it died.
  EXPECT_NEAR(s->transform().localPosition().x, place.x, 6 * 0.04f + 1e-4f);
  EXPECT_EQ(s->lifes, 3);
  run(0.1f);  // the chain lasts 0.6 s
  EXPECT_EQ(s->lifes, 2);
  EXPECT_EQ(lifesText(), "2");
  EXPECT_TRUE(shipChildActive("DeathParticle"));

  // The respawn comes 1 s after the chain, at about 1.6 s; the checks at 1.45 s and 1.65 s sit on
  // either side of it.
  run(0.8f);  // 1.45 s
  EXPECT_FALSE(shipSprite()->enabled());
  run(0.2f);  // 1.65 s
  EXPECT_TRUE(shipSprite()->enabled());
  EXPECT_TRUE(s->getComponent<eng::Collider2D>()->enabled());
  EXPECT_TRUE(s->canMove);
  EXPECT_TRUE(s->canShoot);
  EXPECT_FLOAT_EQ(s->health, 100);
  EXPECT_FLOAT_EQ(barFill(), 1);
  EXPECT_TRUE(shieldUp());
  EXPECT_EQ(waveText(), "LIVES:2");
  EXPECT_FALSE(shipChildActive("DeathParticle"));
  EXPECT_TRUE(shipChildActive("Exhaust/ExhaustParticle"));
  EXPECT_EQ(shownSprite(), "ship_stand");
}

TEST_F(PlayerDamageTest, TheLastLifeEndsTheLevelAndStoresFullLivesAndHealthForARetry) {
  // Stored before the level starts, because the ship takes its lives and health from these keys at
  // the start. With 60 health, the hit of 60 below is exactly lethal.
  Prefs::setInt("level3Lives", 1);
  Prefs::setFloat("level3Health", 60);
  PlayerScript* s = exposedShip(3);
  EXPECT_EQ(s->lifes, 1);
  // Neither the stored 1 nor the usual 3, so the 4 found in the prefs later can only have come
  // from lifesBase.
  s->lifesBase = 4;
  hit(60);
  run(0.65f);
  EXPECT_EQ(s->lifes, 0);
  EXPECT_EQ(explosionsOut(), 6);
  EXPECT_EQ(waveText(), "GAME OVER");
  EXPECT_EQ(Prefs::getInt("level3Lives", -1), 4);
  EXPECT_FLOAT_EQ(Prefs::getFloat("level3Health", -1), 100);
  EXPECT_TRUE(shipChildActive("DeathParticle"));
  EXPECT_NE(uiLifesText(), "GAME OVER");  // MainScript.Die comes 0.15 s later

  run(0.15f);
  EXPECT_EQ(uiLifesText(), "GAME OVER");
  run(2);
  EXPECT_FALSE(shipSprite()->enabled());  // no respawn after a game over
  // A game over writes lives and health for this level only: no weapon is stored, and nothing for
  // the next level.
  EXPECT_FALSE(Prefs::hasKey("level3WeaponUpgradeScriptIndex"));
  EXPECT_FALSE(Prefs::hasKey("level4Lives"));
}

TEST_F(PlayerDamageTest, TwoLethalHitsInOneStepTakeOneLife) {
  PlayerScript* s = exposedShip();
  eng::test::LogCapture logs;
  // No tick lies between the hits, so the second arrives when the ship is already dying. A second
  // death sequence would cost another life and bring out twelve explosions instead of six.
  hit(100);
  hit(100);
  run(2);
  EXPECT_EQ(s->lifes, 2);
  EXPECT_EQ(explosionsOut(), 6);
  EXPECT_TRUE(shipSprite()->enabled());
  int hitsTaken = 0;
  for (const auto& line : logs.lines) hitsTaken += line.find("health becomes") != std::string::npos;
  EXPECT_EQ(hitsTaken, 1);  // the second hit was not even counted
}

TEST_F(PlayerDamageTest, TwoLethalHitsOnTheLastLifeTakeOnlyIt) {
  // Has to be set before the level is started, which is when the ship gets its lives.
  options.lifes = 1;
  PlayerScript* s = exposedShip();
  hit(100);
  hit(40);
  // Had the second hit counted, health would be -40.
  EXPECT_FLOAT_EQ(s->health, 0);
  run(1);
  EXPECT_EQ(s->lifes, 0);
  EXPECT_EQ(explosionsOut(), 6);
}

// ---- the boss ------------------------------------------------------------------------------

TEST_F(PlayerDamageTest, AWonLevelStoresTheNextLevelsStartValuesAndGoesOn) {
  PlayerScript* s = exposedShip(2);
  s->SetCurrentRearWeaponUpgrade(rearCannon);
  s->SetCurrentSideWeaponUpgrade(sideShield);
  s->UpdateScore(1234);
  // Score, damage and lives are given values unlike the defaults, so each can be recognised in the
  // next level's keys: 1234, 100 - 20 = 80, and 5.
  hit(20);
  s->lifes = 5;
  const float speed = s->camScrollSpeedX;
  s->object().sendMessage("BossDefeated");
  s->object().sendMessage("BossDefeated");  // once is enough

  // The ship is speeding away but the sequence is not over, so nothing may be stored yet.
  run(2.3f);
  EXPECT_GT(s->camScrollSpeedX, speed * 3);
  EXPECT_FALSE(Prefs::hasKey("level3StartingScore"));
  hit(50);
  EXPECT_FLOAT_EQ(s->health, 80);  // invincible now

  run(2.5f);
  EXPECT_FLOAT_EQ(s->camScrollSpeedX, 0);
  EXPECT_EQ(Prefs::getInt("level3StartingScore", -1), 1234);
  EXPECT_EQ(Prefs::getInt("level3Lives", -1), 5);
  EXPECT_FLOAT_EQ(Prefs::getFloat("level3Health", -1), 80);
  EXPECT_EQ(Prefs::getInt("level3WeaponUpgradeScriptIndex", -9), 0);  // the default weapon
  // -1 is a stored value here, meaning no accessory weapon. The fallback of -9 keeps it apart from
  // a key that was never written.
  EXPECT_EQ(Prefs::getInt("level3AccesoryWeaponUpgradeScriptIndex", -9), -1);
  EXPECT_EQ(Prefs::getInt("level3RearWeaponUpgradeScriptIndex", -9), 1);
  EXPECT_EQ(Prefs::getInt("level3SideWeaponUpgradeScriptIndex", -9), 1);
  // The sequence moves MainScript on to level 3 but leaves LevelManager's number at 2.
  EXPECT_EQ(LevelManager::levelNo, 2);
  EXPECT_EQ(mainScript()->level, 3);
}

TEST_F(PlayerDamageTest, ABossKilledWhileTheShipIsDyingStillWinsAfterTheRespawn) {
  PlayerScript* s = exposedShip(2);
  hit(100);
  run(0.3f);
  s->object().sendMessage("BossDefeated");
  // The win is put off, not dropped: it has to wait until the ship is back, as the checks after
  // the respawn show.
  EXPECT_FALSE(s->isBossDefeated);
  run(1.4f);  // respawned at 1.6 s
  EXPECT_TRUE(s->isBossDefeated);
  // The respawn gives control back, and the win sequence that follows takes it away again.
  EXPECT_FALSE(s->canMove);
  run(5);
  // The life lost to the hit is gone before the values are stored: 3 - 1 = 2.
  EXPECT_EQ(Prefs::getInt("level3Lives", -1), 2);
  EXPECT_EQ(mainScript()->level, 3);
}

TEST_F(PlayerDamageTest, ABossKilledWhileTheLastLifeGoesLosesTheLevel) {
  options.lifes = 1;
  PlayerScript* s = exposedShip();
  hit(100);
  // The put-off win waits for a respawn, and after the last life there is none, so the level is
  // lost and nothing is stored for level 2.
  s->object().sendMessage("BossDefeated");
  run(5);
  EXPECT_FALSE(s->isBossDefeated);
  EXPECT_EQ(uiLifesText(), "GAME OVER");
  EXPECT_FALSE(Prefs::hasKey("level2Lives"));
  EXPECT_EQ(mainScript()->level, 1);
}

// ---- pickups and displays --------------------------------------------------------------------

TEST_F(PlayerDamageTest, PickupMessagesChangeLivesHealthScoreAndShield) {
  PlayerScript* s = exposedShip();
  s->object().sendMessage("AddLifeItemUpgrade");
  EXPECT_EQ(s->lifes, 4);
  EXPECT_EQ(lifesText(), "4");

  s->object().sendMessage("AddHealthItemUpgrade");
  EXPECT_FLOAT_EQ(s->health, 100);  // full stays full
  hit(50);
  s->object().sendMessage("AddHealthItemUpgrade");
  // The item adds 5, and the bar follows in the same call: 55 of 100 is a fill of 0.55.
  EXPECT_FLOAT_EQ(s->health, 55);
  EXPECT_NEAR(barFill(), 0.55f, 1e-4f);

  s->object().sendMessage("BonusScoreUpgrade");
  s->object().sendMessage("UpgradeSpeed");
  EXPECT_EQ(s->score, 1000);
  EXPECT_FLOAT_EQ(s->speed, 3);

  s->object().sendMessage("EnableShield");
  EXPECT_TRUE(shieldUp());
  EXPECT_EQ(s->playerShieldScript->shieldBlinkCount, 400);
}

TEST_F(PlayerDamageTest, TheBombRaisesTheBlastForOneSecond) {
  PlayerScript* s = exposedShip();
  s->object().sendMessage("DropBombItemUpgrade");
  EXPECT_TRUE(mainScript()->damageEnemies);
  // 0.9 s and 1.1 s bracket the second, so the flag is caught both before and after it drops.
  run(0.9f);
  EXPECT_TRUE(mainScript()->damageEnemies);
  run(0.2f);
  EXPECT_FALSE(mainScript()->damageEnemies);
}

TEST_F(PlayerDamageTest, TheHealthBarShowsTheFractionAndEmptyWithoutAMaximum) {
  PlayerScript* s = exposedShip();
  SceneObject* bar = eng::World::find("PlayerHealthBar");
  struct Case {
    float current, max, fill;
  };
  // A negative health shows as empty, and a maximum of 0 gives an empty bar instead of a division
  // by zero.
  for (Case c :
       {Case{100, 100, 1}, Case{25, 100, 0.25f}, Case{0, 100, 0}, Case{-5, 100, 0}, Case{10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
    s->UpdateBar(bar, c.current, c.max);
    EXPECT_NEAR(barFill(), c.fill, 1e-5f);
    // The clip only serves to set the bar to its fraction. Its state must end up disabled, or the
    // animation would go on moving the bar.
    EXPECT_FALSE(bar->getComponent<eng::LegacyAnimation>()->state("BarProgress")->enabled);
  }
  s->UpdateBar(nullptr, 10, 100);  // no bar: nothing to do
}

TEST_F(PlayerDamageTest, AMissingExplosionPoolIsReportedAndHitsGoOnWithoutExplosions) {
  // Both the option and the log capture come before the level starts, because the missing pool is
  // reported during the start.
  options.withExplosionPool = false;
  eng::test::LogCapture logs;
  PlayerScript* s = exposedShip();
  EXPECT_TRUE(
      logs.contains("PlayerScript on \"Player\": You must populate 'explosionPool' with the corresponding "
                    "object pool located in 'ObjectPools Container'"));
  // The two hits add up to exactly 100, so the survived and the lethal path both run without a
  // pool, and the respawn must still follow.
  hit(10);
  hit(90);
  run(2);
  EXPECT_EQ(s->lifes, 2);
  EXPECT_TRUE(shipSprite()->enabled());
}

}  // namespace
}  // namespace starlane::test
