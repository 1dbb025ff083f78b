// The levels after the first, loaded from their real scene files and played
// headless: each holds its own number, music, course and boss without an error
// line; a pilot who sees only the screen wins each; and the weapons a
// level is won with are fitted at the start of the next one, through the save
// file, across a restart of the game. Level 1 has its own tests (level1_test).

#include "app/app.h"
#include "audio/sound_fx_manager.h"
#include "core/game_event_manager.h"
#include "core/level/event_script.h"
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
#include "engine/patterns/shot_pattern_controller.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "level_pilots.h"
#include "level_test_support.h"
#include "sighted_pilot.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace starlane {
namespace {

using eng::SceneObject;
using test::Pilot;

using test::allObjects;
using test::ErrorLines;

class LevelTest : public test::GameTest, public ::testing::WithParamInterface<int> {
 protected:
  // A level with its holds runs about two minutes, a life lost and flown again from the
  // checkpoint up to a minute more; the input covers three.
  static constexpr int kRunFrames = 10800;

  void SetUp() override {
    GameTest::SetUp();
    engine().loadBuildList();
  }

  std::string sceneName(int n) const { return "Level" + std::to_string(n); }

  void load(int n) {
    ASSERT_TRUE(engine().loadSceneNow(sceneName(n)));
    SceneObject* o = eng::World::findWithTag("Player");
    ASSERT_NE(o, nullptr);
    ship = o->getComponent<PlayerScript>();
    ASSERT_NE(ship, nullptr);
    main = MainScript::GetInstance();
    ASSERT_NE(main, nullptr);
  }

  void play(int n) {
    std::string error;
    auto playback = eng::InputPlayback::parse(test::pilotInput(Pilot::Win, kRunFrames), &error);
    ASSERT_TRUE(playback) << error;
    eng::inputSystem()->setPlayback(std::move(*playback));
    load(n);
  }

  // Plays the recorded input set by play(), or flies with `pilot` when one is given.
  bool runUntilWon(test::SightedPilot* pilot = nullptr) {
    for (int f = 0; f < kRunFrames; ++f) {
      if (pilot) pilot->step();
      tick();
      if (GameEventManager::state == GameEventManager::GameStateGameOverWin) return true;
    }
    return false;
  }

  PlayerScript* ship = nullptr;
  MainScript* main = nullptr;
};

class LaterLevelTest : public LevelTest {};

TEST_P(LaterLevelTest, HoldsItsNumberMusicCourseAndOneBossWithoutAnError) {
  const int n = GetParam();
  ErrorLines log;
  load(n);
  tick(2);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(main->level, n);
  EXPECT_EQ(eng::World::find("LevelNumber/Text")->getComponent<eng::TextMesh>()->text, "LVL " + std::to_string(n));

  int senders = 0, triggers = 0, drops = 0, enemies = 0;
  std::vector<std::string> loops;  // the music each looping music trigger starts, in course order
  const float rightEdge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
  for (SceneObject* o : allObjects(engine())) {
    if (auto* enemy = o->getComponent<EnemyScript>()) {
      ++enemies;
      if (enemy->messageToSendUponDeath == "BossDefeated") ++senders;
    }
    if (auto* trigger = o->getComponent<EventScript>()) {
      ++triggers;
      EXPECT_GT(o->transform().position().x, rightEdge) << o->name() << " would never be reached";
      if (trigger->setUpgrade) ++drops;
      if (trigger->setMusic && trigger->musicLoop) loops.push_back(trigger->music.name());
    }
  }
  // The message reaches every object, so a second sender would end the level early.
  EXPECT_EQ(senders, 1);
  EXPECT_GE(enemies, 40) << "a course a little fuller than level 1's";
  EXPECT_GE(drops, 5);
  const int world = (n - 1) / 6 + 1;  // six levels a world
  EXPECT_EQ(loops, (std::vector<std::string>{"level_" + std::to_string(world), "boss"}))
      << "its world's music, then the boss music";
  EXPECT_GE(triggers, 10);
}

// A fair player can win it: the sighted pilot, who sees only what is on
// screen, defeats the boss. (The blind scripted pilot wins a level only when
// the random fire happens to miss it.)
TEST_P(LaterLevelTest, TheSightedPilotDefeatsTheBossAndWinsTheLevel) {
  const int n = GetParam();
  ErrorLines log;
  load(n);
  // STARLANE_PILOT_RECORDINGS=DIR keeps the run as DIR/LevelN.input, to watch it in a
  // window: starlane --scene LevelN --input DIR/LevelN.input
  const char* keep = std::getenv("STARLANE_PILOT_RECORDINGS");
  if (keep) {
    eng::RecordingHeader header;
    header.seed = engine().random().seed();
    eng::inputSystem()->startRecording(header);
  }
  test::SightedPilot pilot(*ship);
  const bool won = runUntilWon(&pilot);
  if (keep) {
    EXPECT_TRUE(eng::inputSystem()->stopRecording(std::string(keep) + "/" + sceneName(n) + ".input"));
  }
  ASSERT_TRUE(won) << sceneName(n) << " was not won; lives " << ship->lifes << ", health " << ship->health
                             << ", camera x " << eng::Camera::main()->transform().position().x;
  ASSERT_TRUE(SoundFxManager::mInstance);
  EXPECT_TRUE(ship->isBossDefeated);
  EXPECT_EQ(main->level, n + 1);
  EXPECT_GT(ship->lifes, 0);
  EXPECT_EQ(LevelManager::GetStartingLevelScore(n + 1), ship->score);
  EXPECT_GT(EnemyScript::numOfEnemiesDestroyedByPlayer, EnemyScript::numOfEnemiesCreated / 2);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(log.contains("no waypoints")) << "an enemy on a route was placed without one";
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterLevelTest, ::testing::Range(2, 25),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Worlds 3 and 4 grow harder level by level: every boss from the end of
// world 2 on has more armour than the one before, each world ends on a boss
// kind of its own, and the last level's boss is the toughest in the game.
TEST_F(LevelTest, EveryBossOfWorldsThreeAndFourIsTougherThanTheLastAndTheFinalOneIsTheToughest) {
  auto boss = [&](const std::string& scene) -> EnemyScript* {
    if (!engine().loadSceneNow(scene)) return nullptr;
    for (SceneObject* o : allObjects(engine()))
      if (auto* enemy = o->getComponent<EnemyScript>(); enemy && enemy->messageToSendUponDeath == "BossDefeated")
        return enemy;
    return nullptr;
  };
  // World 3 starts above the end of world 2.
  const auto& built = engine().buildList();
  EnemyScript* last = std::find(built.begin(), built.end(), "Level12") != built.end() ? boss("Level12") : nullptr;
  float before = last ? last->hp : 0, toughestElsewhere = 0;
  for (int n = 13; n <= 24; ++n) {
    EnemyScript* b = boss(sceneName(n));
    ASSERT_NE(b, nullptr) << sceneName(n);
    EXPECT_GT(b->hp, before) << sceneName(n) << "'s boss";
    before = b->hp;
    if (n == 18) {
      EXPECT_EQ(b->typeName(), "EnemyWardenScript") << "world 3 ends on its own boss";
    }
    if (n == 24) {
      EXPECT_EQ(b->typeName(), "EnemyCitadelScript") << "world 4 ends on its own boss";
    }
    if (n < 24) toughestElsewhere = std::max(toughestElsewhere, b->hp);
  }
  for (const std::string& scene : engine().buildList())
    if (scene.rfind("Level", 0) == 0 && scene != "Level24")
      if (EnemyScript* b = boss(scene)) toughestElsewhere = std::max(toughestElsewhere, b->hp);
  EXPECT_GT(before, toughestElsewhere) << "Level 24's boss is the game's toughest";
}

// Six levels share a world's backdrop; each sets the world's landmark (its
// planet, moon, sun or station) in a place and size of its own, so a level
// does not look like the one before it.
TEST_F(LevelTest, EachLevelOfAWorldSetsItsLandmarkApartFromTheLevelBefore) {
  struct Look {
    eng::Vec3 at, scale;
  };
  std::vector<Look> looks;
  for (int n = 1; n <= 24; ++n) {
    ErrorLines log;
    ASSERT_TRUE(engine().loadSceneNow(sceneName(n)));
    EXPECT_TRUE(log.lines.empty()) << sceneName(n) << ": " << log.lines.front();
    SceneObject* landmark = eng::World::find("Background/Far/Landmark");
    ASSERT_NE(landmark, nullptr) << sceneName(n);
    looks.push_back({landmark->transform().localPosition(), landmark->transform().localScale()});
  }
  for (int n = 2; n <= 24; ++n) {
    if ((n - 1) % 6 == 0) continue;  // a new world, a new backdrop
    const Look &before = looks[n - 2], &now = looks[n - 1];
    EXPECT_TRUE(std::fabs(now.at.x - before.at.x) > 0.2f || std::fabs(now.scale.x - before.scale.x) > 0.1f)
        << sceneName(n) << "'s landmark stands where " << sceneName(n - 1) << "'s does";
  }
}

// Level N is won carrying the last weapon of every catalogue; after a restart
// of the game, level N + 1 starts with the same four.
class LevelChangeTest : public LevelTest {};

TEST_P(LevelChangeTest, TheWeaponsALevelIsWonWithStartTheNextOneAfterARestart) {
  const int n = GetParam();
  play(n);
  for (int f = 0; f < 600 && !ship->canShoot; ++f) tick();
  ship->SetCurrentWeaponUpgrade(ship->weaponUpgradeScripts.back().get());
  ship->SetCurrentAccesoryWeaponUpgrade(ship->accesoryWeaponUpgradeScripts.back().get());
  ship->SetCurrentRearWeaponUpgrade(ship->rearWeaponUpgradeScripts.back().get());
  ship->SetCurrentSideWeaponUpgrade(ship->sideWeaponUpgradeScripts.back().get());
  // A pickup the pilot flies through on the way would change a slot: the catalogue's entries stay put.
  for (EventScript* trigger : eng::World::findObjectsOfType<EventScript>()) trigger->setUpgrade = false;
  const std::vector<std::string> fitted = {ship->currentWeaponUpgradeScript->object().name(),
                                           ship->currentAccesoryWeaponUpgradeScript->object().name(),
                                           ship->currentRearWeaponUpgradeScript->object().name(),
                                           ship->currentSideWeaponUpgradeScript->object().name()};
  for (const std::string& name : fitted) EXPECT_NE(name.find("(Clone)"), std::string::npos) << name;
  ASSERT_TRUE(runUntilWon()) << sceneName(n) << " was not won";
  run(6);  // the victory routine stores the next level's start and moves on

  restart();
  setUpGame();
  engine().loadBuildList();
  eng::inputSystem()->clearPlayback();
  load(n + 1);
  for (int f = 0; f < 600 && !ship->canShoot; ++f) tick();
  ASSERT_TRUE(ship->currentWeaponUpgradeScript && ship->currentAccesoryWeaponUpgradeScript &&
              ship->currentRearWeaponUpgradeScript && ship->currentSideWeaponUpgradeScript);
  EXPECT_EQ((std::vector<std::string>{ship->currentWeaponUpgradeScript->object().name(),
                                      ship->currentAccesoryWeaponUpgradeScript->object().name(),
                                      ship->currentRearWeaponUpgradeScript->object().name(),
                                      ship->currentSideWeaponUpgradeScript->object().name()}),
            fitted);
  // Restored, the pattern accessory fires by itself and the attached side weapon rides on the ship.
  auto* ctrl = ship->currentAccesoryWeaponUpgradeScript->getComponent<eng::ShotPatternController>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(ctrl->shotRoutineRunning());
  EXPECT_EQ(test::attachedSideWeapons(*ship), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChangeTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param) + "To" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace starlane
