// The weapons of the level base, loaded from the real files: each accessory
// shoots an enemy down by itself, and a ship carrying the whole arsenal takes
// it into the next level through the save file, across a restart of the game.

#include "app/app.h"
#include "core/level/event_script.h"
#include "core/object_pooler_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "items/item_type_script.h"
#include "items/item_upgrade_script.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/player_static_weapon_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace starlane {
namespace {

using eng::SceneObject;

class ArsenalTest : public test::GameTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setUp();
  }
  void setUp() {
    setUpGame();
    // The level base alone: the ship, its catalogues and pools, no course.
    for (int n : {6, 7})
      engine().registerScene("Level" + std::to_string(n), [this](eng::Scene& s) {
        EXPECT_TRUE(eng::SceneFile::load(eng::test::assetDir() + "/scenes/LevelBase.json", s, engine()));
      });
  }

  // Loads "Level" + N and waits out the level start, until the ship may fire.
  PlayerScript* start(int levelNumber) {
    EXPECT_TRUE(engine().loadSceneNow("Level" + std::to_string(levelNumber)));
    SceneObject* o = eng::World::findWithTag("Player");
    EXPECT_NE(o, nullptr);
    ship = o ? o->getComponent<PlayerScript>() : nullptr;
    for (int f = 0; f < 600 && ship && !ship->canShoot; ++f) tick();
    EXPECT_TRUE(ship && ship->canShoot);
    return ship;
  }

  // A turret that holds still in the air ahead of the ship, awake.
  EnemyScript* turretAhead() {
    const eng::Vec3 at = ship->transform().position() + eng::Vec3(1.6f, 0.1f, 0);
    SceneObject* o = eng::World::instantiate(*engine().templates().get("EnemyTurret"), at, {});
    auto* enemy = o->getComponent<EnemyScript>();
    enemy->Activate();
    return enemy;
  }

  void holdFire(bool down) { engine().system<eng::InputSystem>()->state().keyEvent("space", down); }

  PlayerScript* ship = nullptr;
};

TEST_F(ArsenalTest, EachAccessoryShootsAnEnemyDownByItself) {
  for (std::size_t i = 0;; ++i) {
    PlayerScript* s = start(6);
    ASSERT_NE(s, nullptr);
    if (i >= s->accesoryWeaponUpgradeScripts.size()) break;
    AccesoryWeaponUpgradeScript* entry = s->accesoryWeaponUpgradeScripts[i].get();
    ASSERT_NE(entry, nullptr);
    SCOPED_TRACE(entry->object().name());
    s->invincible = true;
    s->SetCurrentAccesoryWeaponUpgrade(entry);
    // Only the accessory fires: the main slot is left empty for this test.
    s->currentWeaponUpgradeScript.reset();
    holdFire(true);  // the plain accessories fire on request, the pattern ones by themselves
    eng::Ref<EnemyScript> turret = turretAhead();
    const float hp = turret->hp;
    bool dead = false;
    for (int f = 0; f < 12 * 60 && !dead; ++f) {
      tick();
      dead = !turret || turret->isDead;
    }
    holdFire(false);
    EXPECT_TRUE(dead) << "hp left " << (turret ? turret->hp : 0) << " of " << hp;
    EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  }
}

TEST_F(ArsenalTest, TheWholeArsenalCrossesALevelChangeThroughTheSaveFile) {
  PlayerScript* s = start(6);
  ASSERT_NE(s, nullptr);
  // The last entry of every catalogue: the weapons added last must be saved by index too.
  s->SetCurrentWeaponUpgrade(s->weaponUpgradeScripts.back().get());
  s->SetCurrentAccesoryWeaponUpgrade(s->accesoryWeaponUpgradeScripts.back().get());
  s->SetCurrentRearWeaponUpgrade(s->rearWeaponUpgradeScripts.back().get());
  s->SetCurrentSideWeaponUpgrade(s->sideWeaponUpgradeScripts.back().get());
  const std::string main = s->weaponUpgradeScripts.back()->object().name() + "(Clone)";
  const std::string accessory = s->accesoryWeaponUpgradeScripts.back()->object().name() + "(Clone)";
  const std::string rear = s->rearWeaponUpgradeScripts.back()->object().name() + "(Clone)";
  const std::string side = s->sideWeaponUpgradeScripts.back()->object().name() + "(Clone)";
  s->object().sendMessage("BossDefeated");
  run(6);
  ASSERT_EQ(LevelManager::GetCurrentAccesoryWeaponUpgradeScriptIndex(7),
            static_cast<int>(s->accesoryWeaponUpgradeScripts.size()) - 1);

  restart();
  setUp();
  s = start(7);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->currentWeaponUpgradeScript && s->currentAccesoryWeaponUpgradeScript &&
              s->currentRearWeaponUpgradeScript && s->currentSideWeaponUpgradeScript);
  EXPECT_EQ(s->currentWeaponUpgradeScript->object().name(), main);
  EXPECT_EQ(s->currentAccesoryWeaponUpgradeScript->object().name(), accessory);
  EXPECT_EQ(s->currentRearWeaponUpgradeScript->object().name(), rear);
  EXPECT_EQ(s->currentSideWeaponUpgradeScript->object().name(), side);
  // Restored, the pattern accessory fires by itself again and the attached side weapon rides on the ship.
  auto* ctrl = s->currentAccesoryWeaponUpgradeScript->getComponent<eng::ShotPatternController>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(ctrl->shotRoutineRunning());
  int attached = 0;
  for (SceneObject* child : s->object().children())
    if (child->getComponent<PlayerStaticWeaponScript>() && !child->destroyPending()) ++attached;
  EXPECT_EQ(attached, 1);
}

TEST_F(ArsenalTest, LevelOneDropsEveryWeaponOfTheCataloguesAndTheBlast) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
  // What the level's triggers drop, by the name of the pickup.
  std::vector<std::string> dropped;
  bool blast = false;
  for (EventScript* trigger : eng::World::findObjectsOfType<EventScript>()) {
    if (!trigger->setUpgrade) continue;
    ASSERT_TRUE(trigger->upgradePool && trigger->upgradePool->pooledObject) << trigger->object().name();
    const SceneObject& pickup = *trigger->upgradePool->pooledObject;
    dropped.push_back(pickup.name());
    if (auto* item = pickup.getComponent<ItemUpgradeScript>(); item && item->itemTypes.size() == 1)
      blast = blast || (item->itemTypes[0] && item->itemTypes[0]->messageToSendPlayer == "DropBombItemUpgrade");
  }
  auto droppedHere = [&](const auto& catalogue) {
    for (std::size_t i = 0; i < catalogue.size(); ++i)
      EXPECT_NE(std::find(dropped.begin(), dropped.end(), catalogue[i]->object().name()), dropped.end())
          << catalogue[i]->object().name() << " is never dropped";
  };
  // The first main weapon is the one the ship starts with.
  for (std::size_t i = 1; i < ship->weaponUpgradeScripts.size(); ++i)
    EXPECT_NE(std::find(dropped.begin(), dropped.end(), ship->weaponUpgradeScripts[i]->object().name()), dropped.end())
        << ship->weaponUpgradeScripts[i]->object().name() << " is never dropped";
  droppedHere(ship->accesoryWeaponUpgradeScripts);
  droppedHere(ship->rearWeaponUpgradeScripts);
  droppedHere(ship->sideWeaponUpgradeScripts);
  EXPECT_TRUE(blast) << "no trigger drops a smart bomb";
}

}  // namespace
}  // namespace starlane
