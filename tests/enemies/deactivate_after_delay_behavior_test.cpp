// The self-destruct timer: the full death sequence after the delay, counted,
// nothing more for an enemy that died first, and plain objects switched off.

#include "enemies/deactivate_after_delay_behavior.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

using DeactivateAfterDelayTest = EnemyLevelTest;

TEST_F(DeactivateAfterDelayTest, TheEnemyDiesAfterTheDelayWithItsWholeDeathSequence) {
  // Woken by its group, never by the detector: it still counts once, as created and destroyed.
  EnemyScript* enemy = makeEnemy({.hp = 5, .scoreValue = 70});
  auto* timer = enemy->object().addComponent<DeactivateAfterDelayBehavior>();
  eng::Ref<SceneObject> object(&enemy->object());
  timer->Activate();
  run(4.9f);
  EXPECT_FALSE(enemy->isDead);
  run(0.2f);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FALSE(enemy->object().getComponent<eng::SpriteRenderer>()->enabled()) << "gone in its explosion";
  EXPECT_EQ(activeCopies(explosions), 1);
  EXPECT_EQ(shipScript->score, 70);
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 1);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  run(1.5f);
  EXPECT_FALSE(object) << "removed";
}

TEST_F(DeactivateAfterDelayTest, AnEnemyShotDownFirstIsLeftAlone) {
  EnemyScript* enemy = makeEnemy({.hp = 1, .scoreValue = 70});
  auto* timer = enemy->object().addComponent<DeactivateAfterDelayBehavior>();
  timer->timeBeforeDeactivate = 1;
  enemy->Activate();
  timer->Activate();
  hit(enemy, 1);
  run(1.5f);
  EXPECT_EQ(shipScript->score, 70) << "scored once";
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
}

TEST_F(DeactivateAfterDelayTest, AnObjectThatIsNoEnemyIsDeactivated) {
  SceneObject* prop = eng::World::createObject("Prop");
  auto* timer = prop->addComponent<DeactivateAfterDelayBehavior>();
  timer->timeBeforeDeactivate = 0.5f;
  timer->Activate();
  run(0.6f);
  EXPECT_FALSE(prop->activeSelf());
}

}  // namespace
}  // namespace starlane::test
