// Shots slow the enemy down to a stop; the detector and the ship do not.

#include "enemies/slowdown_when_shot_behavior.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

using SlowdownWhenShotTest = EnemyLevelTest;

// The detector and the ship touch the enemy first and must leave 0.25 alone; only the object
// tagged PlayerBullet counts. One hit takes off 0.1, giving 0.15. Two more would give -0.05, so
// the expected 0 also shows that the speed stops at zero instead of turning negative and sending
// the enemy backwards.
TEST_F(SlowdownWhenShotTest, EachShotTakesItsShareOffTheSpeedDownToAStandstill) {
  EnemyScript* enemy = makeEnemy({.position = {0.5f, 0.8f, 0}});
  enemy->speed = 0.25f;
  auto* slow = enemy->object().addComponent<SlowdownWhenShotBehavior>();
  eng::Collider2D* ship = shipScript->object().getComponent<eng::Collider2D>();
  eng::Collider2D* gate = detector->getComponent<eng::Collider2D>();
  SceneObject* shot = eng::World::createObject("Shot");
  shot->setTag("PlayerBullet");
  auto* shotBox = shot->addComponent<eng::BoxCollider2D>();

  slow->onTriggerEnter(*gate);
  slow->onTriggerEnter(*ship);
  EXPECT_FLOAT_EQ(enemy->speed, 0.25f) << "only shots slow it";
  slow->onTriggerEnter(*shotBox);
  EXPECT_FLOAT_EQ(enemy->speed, 0.15f);
  slow->onTriggerEnter(*shotBox);
  slow->onTriggerEnter(*shotBox);
  EXPECT_FLOAT_EQ(enemy->speed, 0);
}

// The enemy starts on the detector's own x, so the contact that wakes it is one the slowdown
// behaviour must ignore.
TEST_F(SlowdownWhenShotTest, WakingAtTheDetectorKeepsTheEnemyFlying) {
  EnemyScript* enemy = makeEnemy({.position = {kDetectorX, 0.8f, 0}});
  enemy->speed = 0.4f;
  enemy->targetXPos = -5;
  enemy->object().addComponent<SlowdownWhenShotBehavior>();
  tickUntil([&] { return !enemy->asleep; }, 10);
  ASSERT_FALSE(enemy->asleep);
  // Taken after waking, so the last check measures only awake flight to the left.
  const float x = enemy->transform().position().x;
  tick(10);
  EXPECT_FLOAT_EQ(enemy->speed, 0.4f);
  EXPECT_LT(enemy->transform().position().x, x);
}

}  // namespace
}  // namespace starlane::test
