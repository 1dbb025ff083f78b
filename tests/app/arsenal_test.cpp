// The weapons of the level base, loaded from the real files: each main weapon
// and accessory shoots an enemy down, each weapon leaves its own impact, the
// flak cannon's pooled shells burst on every flight, and a ship carrying the whole arsenal takes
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
#include "level_test_support.h"
#include "support/engine_fixture.h"
#include "engine/patterns/shot_pattern.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/impact_script.h"
#include "weapons/player_pattern_bullet_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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

TEST_F(ArsenalTest, EachMainWeaponAndAccessoryShootsAnEnemyDown) {
  // The main weapons need the fire button; the pattern accessories fire by themselves.
  enum Slot { Main, Accessory };
  for (Slot slot : {Main, Accessory})
    for (std::size_t i = 0;; ++i) {
      PlayerScript* s = start(6);
      ASSERT_NE(s, nullptr);
      const std::size_t count =
          slot == Main ? s->weaponUpgradeScripts.size() : s->accesoryWeaponUpgradeScripts.size();
      if (i >= count) break;
      s->invincible = true;
      if (slot == Main) {
        WeaponUpgradeScript* entry = s->weaponUpgradeScripts[i].get();
        ASSERT_NE(entry, nullptr);
        SCOPED_TRACE(entry->object().name());
        s->SetCurrentWeaponUpgrade(entry);
      } else {
        AccesoryWeaponUpgradeScript* entry = s->accesoryWeaponUpgradeScripts[i].get();
        ASSERT_NE(entry, nullptr);
        SCOPED_TRACE(entry->object().name());
        s->SetCurrentAccesoryWeaponUpgrade(entry);
        // Only the accessory fires: the main slot is left empty for this part.
        s->currentWeaponUpgradeScript.reset();
      }
      holdFire(true);
      eng::Ref<EnemyScript> turret = turretAhead();
      const float hp = turret->hp;
      bool dead = false;
      for (int f = 0; f < 12 * 60 && !dead; ++f) {
        tick();
        dead = !turret || turret->isDead;
      }
      holdFire(false);
      EXPECT_TRUE(dead) << "slot " << slot << " entry " << i << ": hp left " << (turret ? turret->hp : 0) << " of "
                        << hp;
      EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
    }
}

// Every shot a weapon can put in the air: its projectile with its sub-shots,
// and the bullets of the patterns it or its projectile carries.
std::vector<const PlayerWeaponScript*> shotsOf(const WeaponUpgradeScript& upgrade) {
  std::vector<const PlayerWeaponScript*> out;
  auto addFrom = [&](const SceneObject* o) {
    if (!o) return;
    for (PlayerWeaponScript* shot : o->getComponentsInChildren<PlayerWeaponScript>(true)) out.push_back(shot);
  };
  auto addPatternBullets = [&](const SceneObject& o) {
    for (eng::ShotPattern* pattern : o.getComponentsInChildren<eng::ShotPattern>(true))
      addFrom(pattern->bulletTemplate.get());
  };
  if (const PlayerWeaponScript* projectile = upgrade.playerWeapon.get()) {
    addFrom(&projectile->object());
    addPatternBullets(projectile->object());
  }
  addPatternBullets(upgrade.object());
  return out;
}

TEST_F(ArsenalTest, EveryWeaponLeavesItsOwnImpactFromAPoolOfTheLevel) {
  PlayerScript* s = start(6);
  ASSERT_NE(s, nullptr);
  std::vector<const WeaponUpgradeScript*> weapons;
  for (const auto& e : s->weaponUpgradeScripts) weapons.push_back(e.get());
  for (const auto& e : s->accesoryWeaponUpgradeScripts) weapons.push_back(e.get());
  for (const auto& e : s->rearWeaponUpgradeScripts) weapons.push_back(e.get());
  for (const auto& e : s->sideWeaponUpgradeScripts) weapons.push_back(e.get());

  std::map<std::string, std::string> ownerOfPool;  // impact pool -> the weapon that leaves it
  for (const WeaponUpgradeScript* weapon : weapons) {
    ASSERT_NE(weapon, nullptr);
    const std::string name = weapon->object().name();
    SCOPED_TRACE(name);
    const auto shots = shotsOf(*weapon);
    EXPECT_FALSE(shots.empty()) << "fires nothing";
    std::set<std::string> pools;
    for (const PlayerWeaponScript* shot : shots) {
      // Neither touches ground: a holder without a sprite ignores every contact.
      if (shot->type == PlayerWeaponScript::kTypeIgnoresGround || !shot->getComponent<eng::SpriteRenderer>()) continue;
      pools.insert(shot->impactPoolName);
      SceneObject* poolObject = eng::World::find(shot->impactPoolName);
      ASSERT_NE(poolObject, nullptr) << shot->object().name() << ": no " << shot->impactPoolName;
      auto* pool = poolObject->getComponent<ObjectPoolerScript>();
      ASSERT_TRUE(pool && pool->pooledObject) << shot->impactPoolName;
      // Its animation hands the impact back to the pool.
      EXPECT_TRUE(pool->pooledObject->getComponent<ImpactScript>()) << shot->impactPoolName;
      EXPECT_TRUE(pool->pooledObject->getComponent<eng::Animator>()) << shot->impactPoolName;
    }
    EXPECT_EQ(pools.size(), 1u) << "one impact per weapon, sub-shots and bullets included";
    for (const std::string& pool : pools) {
      auto [it, fresh] = ownerOfPool.emplace(pool, name);
      EXPECT_TRUE(fresh) << name << " leaves the impact of " << it->second;
    }
  }
}

TEST_F(ArsenalTest, TheFlakCannonsShellsBurstOnEveryFlightOfThePool) {
  PlayerScript* s = start(6);
  ASSERT_NE(s, nullptr);
  WeaponUpgradeScript* flak = nullptr;
  for (const auto& e : s->weaponUpgradeScripts)
    if (e && e->object().name() == "UpgradeFlak") flak = e.get();
  ASSERT_NE(flak, nullptr);
  s->invincible = true;
  s->SetCurrentWeaponUpgrade(flak);
  ASSERT_TRUE(flak->weaponPool);
  const std::size_t poolSize = static_cast<std::size_t>(flak->weaponPool->amount);

  // Launches of the pool's shells and burst bullets handed out, counted as they start.
  std::map<const SceneObject*, bool> wasFlying, wasOut;
  int launches = 0, shards = 0;
  holdFire(true);
  for (int f = 0; f < 8 * 60; ++f) {
    tick();
    for (const auto& shell : flak->weaponPool->pooledObjects) {
      const bool flying = shell && shell->getComponent<PlayerWeaponScript>()->isLaunched;
      if (flying && !wasFlying[shell.get()]) ++launches;
      wasFlying[shell.get()] = flying;
    }
    for (PlayerPatternBulletScript* b : eng::World::findObjectsOfType<PlayerPatternBulletScript>()) {
      const SceneObject* o = &b->object();
      if (o->name().rfind("BulletFlak", 0) != 0) continue;
      if (!wasOut[o]) ++shards;
      wasOut[o] = true;
    }
    for (auto& [o, out] : wasOut)
      if (out && !o->activeInHierarchy()) out = false;
  }
  holdFire(false);
  EXPECT_GT(launches, static_cast<int>(poolSize)) << "the pool's shells fly more than once";
  // Five shards a burst; the shell fired last may not have burst yet.
  EXPECT_GE(shards, 5 * (launches - 1));
  EXPECT_LE(shards, 5 * launches);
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
  EXPECT_EQ(test::attachedSideWeapons(*s), 1);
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
