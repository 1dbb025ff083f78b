// The real "Level1" scene file, loaded and played headless: what the level
// must hold for the components to find, and two scripted pilots, one that
// holds fire and weaves until the gunship at the end dies and the level is
// won, one that parks in the enemies' path without firing and loses every life.

#include "app/app.h"
#include "audio/sound_fx_manager.h"
#include "core/level/event_script.h"
#include "core/game_event_manager.h"
#include "core/level/main_script.h"
#include "enemies/enemy_script.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "level_pilots.h"
#include "level_test_support.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace starlane {
namespace {
using test::Pilot;
using test::pilotInput;

using test::allObjects;
using test::ErrorLines;

template <class T>
std::vector<std::string> names(const std::vector<eng::Ref<T>>& catalogue) {
  std::vector<std::string> out;
  for (const auto& entry : catalogue) out.push_back(entry ? entry->object().name() : "<none>");
  return out;
}

class Level1Test : public test::GameTest {
 protected:
  // A level runs about 80 s; the input covers two minutes.
  static constexpr int kRunFrames = 7200;


  void load() {
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    eng::SceneObject* shipObject = eng::World::findWithTag("Player");
    ASSERT_NE(shipObject, nullptr);
    ship = shipObject->getComponent<PlayerScript>();
    ASSERT_NE(ship, nullptr);
    main = MainScript::GetInstance();
    ASSERT_NE(main, nullptr);
  }

  void play(Pilot pilot) {
    std::string error;
    auto playback = eng::InputPlayback::parse(pilotInput(pilot, kRunFrames), &error);
    ASSERT_TRUE(playback) << error;
    ASSERT_NE(eng::inputSystem(), nullptr);
    eng::inputSystem()->setPlayback(std::move(*playback));
    load();
  }

  // Ticks until `done` holds; false when `frames` pass first.
  bool runUntil(int frames, const std::function<bool()>& done) {
    for (int f = 0; f < frames; ++f) {
      tick();
      if (done()) return true;
    }
    return false;
  }

  PlayerScript* ship = nullptr;
  MainScript* main = nullptr;
};

// ---- content ----------------------------------------------------------------------------

TEST_F(Level1Test, LoadsWithoutErrorsAndHoldsWhatTheComponentsLookUp) {
  ErrorLines log;
  load();
  tick(2);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();

  // Found by name or path when the level starts; a missing one silently switches a feature off.
  for (const char* name : {"ActivationDetector", "BulletLimit", "GUICamera", "SoundFxManager", "MusicManager",
                           "ObjectPools Container", "ObjectPool EnemyBullets", "ObjectPool EnemyExplosions",
                           "ObjectPool Impacts", "ObjectPool ItemCoins", "ObjectPool ItemUpgrades",
                           "ShipStat", "PlayerHealthBar", "LevelNumber/Text", "ScoreStat", "UI_Text",
                           "PlayerExhaust", "BackgroundPlane"})
    EXPECT_NE(eng::World::find(name), nullptr) << name;
  eng::SceneObject& shipObject = ship->object();
  for (const char* child : {"Shield", "Exhaust/ExhaustParticle", "DeathParticle"})
    EXPECT_NE(shipObject.find(child), nullptr) << child;
  EXPECT_EQ(eng::World::find("Joystick"), nullptr) << "a Joystick switches the ship to on-screen buttons";

  EXPECT_EQ(main->level, 1);
  EXPECT_EQ(eng::World::find("LevelNumber/Text")->getComponent<eng::TextMesh>()->text, "LVL 1");
  EXPECT_TRUE(ship->explosionPool);
  EXPECT_TRUE(ship->currentWeaponUpgradeScript) << "the default main weapon is fitted at the start";
  // Each camera draws its own layers: the HUD only in the GUI camera.
  const eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
  const int uiLayer = eng::World::find("ShipStat")->layer();
  EXPECT_NE(gui->cullingMask & (1 << uiLayer), 0);
  EXPECT_EQ(eng::Camera::main()->cullingMask & (1 << uiLayer), 0);
  EXPECT_EQ(gui->cullingMask & (1 << ship->object().layer()), 0);
}

TEST_F(Level1Test, WeaponCataloguesKeepTheOrderSavedGamesIndexInto) {
  load();
  // Slots are saved as indices into these lists: reordering them breaks saves.
  EXPECT_EQ(names(ship->weaponUpgradeScripts),
            (std::vector<std::string>{"UpgradeBlaster", "UpgradeTwin", "UpgradeSpread", "UpgradeLance", "UpgradeFlak"}));
  EXPECT_EQ(names(ship->accesoryWeaponUpgradeScripts),
            (std::vector<std::string>{"UpgradeMissile", "UpgradeSpreadPod", "UpgradeSeeker"}));
  EXPECT_EQ(names(ship->rearWeaponUpgradeScripts), (std::vector<std::string>{"UpgradeRearGun", "UpgradeNapalm"}));
  EXPECT_EQ(names(ship->sideWeaponUpgradeScripts),
            (std::vector<std::string>{"UpgradeSideOrbs", "UpgradeSideBlades", "UpgradeSideBarrier"}));
  for (const auto& entry : ship->weaponUpgradeScripts) {
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->weaponPool) << entry->object().name() << " fires from no pool";
    EXPECT_TRUE(entry->playerWeapon) << entry->object().name() << " has no shot";
  }
}

TEST_F(Level1Test, CourseHasOneBossMessageAndItsTriggersWaitRightOfTheView) {
  load();
  int senders = 0;
  EnemyScript* boss = nullptr;
  int triggers = 0, musicStarts = 0;
  const float rightEdge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
  for (eng::SceneObject* o : allObjects(engine())) {
    if (auto* enemy = o->getComponent<EnemyScript>(); enemy && enemy->messageToSendUponDeath == "BossDefeated") {
      ++senders;
      boss = enemy;
    }
    if (auto* trigger = o->getComponent<EventScript>()) {
      ++triggers;
      EXPECT_GT(o->transform().position().x, rightEdge) << o->name() << " would never be reached";
      if (trigger->setMusic && trigger->musicLoop) ++musicStarts;
    }
  }
  // The message reaches every object, so a second sender would end the level early.
  EXPECT_EQ(senders, 1);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->shouldCameraStopScrolling);
  EXPECT_GE(boss->hp, 25);
  EXPECT_TRUE(boss->enemyBulletTemplate);
  EXPECT_GE(triggers, 6);
  EXPECT_EQ(musicStarts, 2) << "the level music and the boss music";
}

// ---- play -------------------------------------------------------------------------------

TEST_F(Level1Test, MusicStartsAndEnemiesFightBackInTheFirstSeconds) {
  play(Pilot::Win);
  bool enemyFire = false;
  runUntil(12 * 60, [&] {
    enemyFire = enemyFire || eng::World::findWithTag("EnemyBullet");
    return false;
  });
  ASSERT_TRUE(SoundFxManager::mInstance);
  EXPECT_TRUE(SoundFxManager::mInstance->IsPlaying(eng::AudioClipRef::named("level_1")));
  EXPECT_GE(EnemyScript::numOfEnemiesCreated, 5);
  EXPECT_TRUE(enemyFire);
  EXPECT_GT(ship->score, 0) << "the pilot shot nothing down";
}

TEST_F(Level1Test, CentreMessageHidesItselfSoTheLevelKeysWork) {
  load();
  run(2);
  ASSERT_TRUE(main->waveMessageObject);
  ASSERT_FALSE(main->waveMessageObject->activeSelf()) << "the stage message stays up";
  // A respawn shows the lives left and leaves the hiding to the message's animation.
  main->ShowMessage("LIVES:2");
  EXPECT_TRUE(main->waveMessageObject->activeSelf());
  run(1.5f);
  EXPECT_FALSE(main->waveMessageObject->activeSelf());
}

TEST_F(Level1Test, WinPilotDefeatsTheGunshipAndWinsTheLevel) {
  ErrorLines log;
  play(Pilot::Win);
  ASSERT_TRUE(runUntil(kRunFrames, [] { return GameEventManager::state == GameEventManager::GameStateGameOverWin; }))
      << "the level was not won; lives " << ship->lifes << ", health " << ship->health;

  EXPECT_TRUE(log.contains("Boss holds the camera")) << "the gunship should hold the scroll";
  // The ship's victory routine ran to its end: it stored the next level's start and moved the level on.
  EXPECT_TRUE(log.contains("PlayerScript::BossDefeated"));
  EXPECT_TRUE(ship->isBossDefeated);
  EXPECT_FALSE(ship->canShoot);
  EXPECT_EQ(main->level, 2);
  EXPECT_EQ(LevelManager::levelNo, 1) << "the shared level still names the level just won";
  EXPECT_GE(ship->score, 5000) << "the gunship's score";
  EXPECT_EQ(LevelManager::GetStartingLevelScore(2), ship->score);
  EXPECT_EQ(LevelManager::GetNumberOfLives(2), ship->lifes);
  EXPECT_GT(ship->lifes, 0);
  EXPECT_EQ(LevelManager::GetCurrentWeaponUpgradeScriptIndex(2),
            ship->GetWeaponUpgradeScriptIndex(ship->currentWeaponUpgradeScript.get()));
  EXPECT_GT(EnemyScript::numOfEnemiesDestroyedByPlayer, EnemyScript::numOfEnemiesCreated / 2);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(Level1Test, LosePilotLosesEveryLifeAndTheLevel) {
  ErrorLines log;
  play(Pilot::Lose);
  // The game-over routine ends by handing over to the lost screen, which stops the scroll.
  ASSERT_TRUE(runUntil(kRunFrames, [this] { return ship->lifes <= 0 && !ship->camScrollEnabled; }))
      << "lives left: " << ship->lifes;

  ASSERT_TRUE(main->uiLifes);
  EXPECT_TRUE(main->uiLifes->activeSelf());
  EXPECT_EQ(main->uiLifes->getComponent<eng::TextMesh>()->text, "GAME OVER");
  EXPECT_FALSE(ship->isBossDefeated);
  EXPECT_NE(GameEventManager::state, GameEventManager::GameStateGameOverWin);
  // A retry starts with full lives and health.
  EXPECT_EQ(LevelManager::GetNumberOfLives(1), ship->lifesBase);
  EXPECT_FLOAT_EQ(LevelManager::GetCurrentHealth(1), ship->healthMax);

  const float x = eng::Camera::main()->transform().position().x;
  run(1);
  EXPECT_FLOAT_EQ(eng::Camera::main()->transform().position().x, x) << "the camera goes on after the game over";
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace starlane
