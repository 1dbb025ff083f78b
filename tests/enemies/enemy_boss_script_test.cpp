// Bosses: one health a hit, faster below 20 and 10, the heights in turn, the
// chain of explosions and the death that ends the level, and a blast at the
// end that must not start a second chain. Both boss kinds fight alike.

#include "enemies/enemy_boss_script.h"

#include "enemy_level.h"
#include "engine/core/accessibility.h"

#include <functional>

namespace starlane::test {
namespace {

class BossTest : public EnemyLevelTest {
 protected:
  template <class Boss>
  Boss* boss(float hp) {
    auto* b = makeEnemy<Boss>({.position = {1, 0.3f, 0}, .hp = hp, .scoreValue = 5000});
    b->shouldDestroyWhenBecomingInvisible = false;
    b->shouldCameraStopScrolling = true;
    b->stopScrollingDelay = 0;
    b->messageToSendUponDeath = "BossDefeated";
    return b;
  }
  // Frames until its height target changes.
  int framesToNextHeight(EnemyBossScript* b) {
    const int from = b->posState;
    return tickUntil([&] { return b->posState != from; }, 400);
  }
};

TEST_F(BossTest, EveryHitCostsOneAndBelowTwentyAndTenItMovesAndFiresFaster) {
  std::vector<EnemyBossScript*> bosses = {boss<EnemyBossScript>(25), boss<Enemy6Script>(25)};
  for (EnemyBossScript* b : bosses) {
    SCOPED_TRACE(b->typeName());
    b->Activate();
    tick();
    for (int k = 1; k <= 6; ++k) b->ApplyDamageMessageReceiver(k * 7);  // whatever the damage
    EXPECT_FLOAT_EQ(b->hp, 19);
    EXPECT_EQ(b->actionDelayMax, 60);
    EXPECT_EQ(b->shootDelayMax, 60);
    b->actionDelayTimer = 0;
    EXPECT_EQ(framesToNextHeight(b), 61);
    for (int k = 7; k <= 16; ++k) b->ApplyDamageMessageReceiver(1);
    EXPECT_FLOAT_EQ(b->hp, 9);
    EXPECT_EQ(b->shootDelayMax, 35);
    b->actionDelayTimer = 0;
    EXPECT_EQ(framesToNextHeight(b), 36);
    for (int k = 17; k <= 24; ++k) b->ApplyDamageMessageReceiver(3);
    EXPECT_FLOAT_EQ(b->hp, 1);
    EXPECT_FALSE(b->isDead);
    b->ApplyDamageMessageReceiver(1);
    run(1);
    EXPECT_TRUE(b->isDead) << "the 25th hit";
  }
}

TEST_F(BossTest, GlidesThroughItsFourHeightsHoldingItsXAndFiresOnItsOwnTimer) {
  auto* b = boss<EnemyBossScript>(50);
  b->enemyBulletTemplate = shotTemplate("BossShot", "EnemyBullet", {-1, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
  b->Activate();
  EXPECT_EQ(framesToNextHeight(b), 101);
  for (float y : {0.6f, 0.0f, -0.6f, 0.0f, 0.6f}) {
    SCOPED_TRACE(y);
    EXPECT_FLOAT_EQ(b->targetPosY, y);
    tick(95);
    EXPECT_NEAR(b->transform().position().y, y, 0.01f) << "it has glided there";
    tickUntil([&] { return b->targetPosY != y; }, 200);
  }
  EXPECT_EQ(b->transform().position().x, 1);
  int shots = 0;
  for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet")) shots += o->activeInHierarchy() ? 1 : 0;
  EXPECT_GE(shots, 5) << "one shot every 101 frames";
}

TEST_F(BossTest, TheLastHitSetsOffOneChainOfExplosionsAndThenTheLevelsEnd) {
  auto* b = boss<EnemyBossScript>(2);
  b->Activate();
  tick();
  ASSERT_EQ(shipScript->camScrollHolder.size(), 1u);
  b->ApplyDamageMessageReceiver(10);
  b->ApplyDamageMessageReceiver(50);  // empties it
  const double emptiedAt = eng::Time::time();
  EXPECT_FALSE(b->object().getComponent<eng::Collider2D>()->enabled());
  // A blast goes on hitting it on every physics step meanwhile.
  int frames = 0;
  while (!b->isDead && frames < 60) {
    b->ApplyDamageMessageReceiver(1);
    tick();
    ++frames;
  }
  ASSERT_TRUE(b->isDead);
  EXPECT_NEAR(eng::Time::time() - emptiedAt, 5 * 0.1 + kFrame, 2 * kFrame) << "five explosions 0.1 s apart";
  EXPECT_EQ(b->object().getComponent<eng::SpriteRenderer>()->color.a, 0);
  run(2);
  EXPECT_EQ(shipProbe->count("BossDefeated"), 1) << "one death chain";
  EXPECT_EQ(shipScript->score, 5000);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
}

// Ten explosions a second is a strobe: with reduced flashing the chain keeps to three a second.
TEST_F(BossTest, WithReducedFlashingTheChainOfExplosionsIsCalmer) {
  eng::Accessibility::setReduceFlashing(true);
  auto* b = boss<EnemyBossScript>(1);
  b->Activate();
  tick();
  b->ApplyDamageMessageReceiver(50);
  const double emptiedAt = eng::Time::time();
  tickUntil([&] { return b->isDead; }, 300);
  ASSERT_TRUE(b->isDead);
  EXPECT_NEAR(eng::Time::time() - emptiedAt, 5 * eng::Accessibility::kCalmFlashInterval + kFrame, 2 * kFrame);
}

}  // namespace
}  // namespace starlane::test
