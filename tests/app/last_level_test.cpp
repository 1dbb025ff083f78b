// The end of the game: Level 24, from its real scene file, is won when its
// boss falls, and Continue on its level-won dialog leads to the game-won
// scene, not to a level 25.

#include "core/game_event_manager.h"
#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "app/screens_test.h"
#include "progress/level_manager.h"
#include "ui/end_level_dialog_controller.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

class LastLevelTest : public test::ScreensTest {};

TEST_F(LastLevelTest, ContinueAfterTheLastBossFallsLoadsTheGameWonScene) {
  ASSERT_TRUE(engine().loadSceneNow("Level24"));
  run(2);
  eng::SceneObject* boss = eng::World::find("Boss");
  ASSERT_NE(boss, nullptr);
  auto* enemy = boss->getComponent<EnemyScript>();
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->messageToSendUponDeath, "BossDefeated");
  // As if the pilot had flown the course: the boss wakes and takes every hit its armour holds.
  enemy->Activate();
  tick();
  for (int k = static_cast<int>(enemy->hp); k > 0; --k) enemy->ApplyDamageMessageReceiver(1);
  ASSERT_TRUE(runUntil(600, [] { return GameEventManager::state == GameEventManager::GameStateGameOverWin; }));
  EXPECT_EQ(LevelManager::levelNo, 24) << "the dialog is about the level just won";
  run(5);  // the dialog counts the score up and shows its buttons
  ASSERT_TRUE(any("EndLevelDialog/ContinueButton")->activeInHierarchy()) << "the boss's score lets it continue";
  click("EndLevelDialog/ContinueButton");
  ASSERT_TRUE(reach("GameWonScene", 300)) << scene();
  EXPECT_EQ(LevelManager::levelNo, 25);
}

}  // namespace
}  // namespace starlane
