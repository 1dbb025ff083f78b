// Bosses: one health a hit, faster below 20 and 10, the heights in turn, the
// chain of explosions and the death that ends the level, and a blast at the
// end that must not start a second chain. Both boss kinds fight alike. Every
// kind keeps its health bar in sight.

#include "enemies/enemy_boss_script.h"

#include "core/screen_bounds.h"
#include "enemies/enemy_citadel_script.h"
#include "enemies/enemy_warden_script.h"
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

// High in its climb a boss's bar would leave the view or hide under the HUD:
// every kind slides it down over its hull there, and keeps it at its place
// above the hull wherever that is in sight.
TEST_F(BossTest, EveryKindKeepsItsHealthBarBelowTheHudAndInsideTheView) {
  eng::World::find("Main Camera")->addComponent<ScreenBounds>();
  ScreenBounds::hudShare = 0.34f / 2.4f;  // the level's top bar
  constexpr float kBarY = 0.72f;          // as the templates hang it
  std::vector<EnemyBossScript*> bosses = {boss<EnemyBossScript>(50), boss<Enemy6Script>(50),
                                          boss<EnemyWardenScript>(50), boss<EnemyCitadelScript>(50)};
  std::vector<eng::SpriteRenderer*> bars;
  for (EnemyBossScript* b : bosses) {
    SceneObject* bar = eng::World::createObject("HealthBar");
    bar->setParent(&b->object(), false);
    bar->transform().setLocalPosition({0, kBarY, 0});
    bar->transform().setLocalScale({3, 1, 1});
    auto* frame = bar->addComponent<eng::SpriteRenderer>();
    frame->sprite = eng::SpriteRef::named("enemy_health_bar_frame");
    b->healthBar = bar;
    bars.push_back(frame);
    b->shootDelayMax = 10000;
    b->Activate();
  }
  tick();
  const float top = ScreenBounds::playAreaTop(), bottom = ScreenBounds::bottomRightPosition.y;
  ASSERT_NEAR(top, 1.2f - 0.34f, 1e-4f);
  std::vector<int> slid(bosses.size()), atRest(bosses.size());
  for (int f = 0; f < 700; ++f) {
    tick();
    for (std::size_t k = 0; k < bosses.size(); ++k) {
      SCOPED_TRACE(bosses[k]->typeName());
      const eng::Bounds bar = bars[k]->bounds();
      ASSERT_LE(bar.max().y, top + 1e-4f) << "frame " << f << ": under the HUD or out of the view";
      ASSERT_GE(bar.min().y, bottom - 1e-4f) << "frame " << f;
      const float rest = bosses[k]->transform().position().y + kBarY;
      if (rest + bar.extents.y > top - 0.05f) {  // near the HUD it may keep a little clear of it
        ++slid[k];
      } else {
        ++atRest[k];
        ASSERT_NEAR(bar.center.y, rest, 1e-4f) << "frame " << f << ": in sight it keeps its place";
      }
    }
  }
  for (std::size_t k = 0; k < bosses.size(); ++k) {
    EXPECT_GT(slid[k], 0) << bosses[k]->typeName() << " never climbed high enough to test";
    EXPECT_GT(atRest[k], 0) << bosses[k]->typeName();
  }
}

}  // namespace
}  // namespace starlane::test
