// The walker: walking while its feet are on the ground and not otherwise
// (ground or none near y = 0), halting to fire when the ship is in its sights,
// and firing only once.

#include "enemies/enemy5_script.h"

#include "enemy_level.h"
#include "engine/physics/rigidbody2d.h"

namespace starlane::test {
namespace {

class WalkerTest : public EnemyLevelTest {
 protected:
  static constexpr int kGroundLayer = 9;

  void ground(float top) {
    SceneObject* g = eng::World::createObject("Ground");
    g->setLayer(kGroundLayer);
    g->transform().setPosition({0, top - 0.1f, 0});
    g->addComponent<eng::BoxCollider2D>()->setSize({20, 0.2f});
  }
  // A walker whose feet are 0.15 below its middle (the collider's skin included), solid so that it stands.
  Enemy5Script* walker(Vec3 at, bool randomFire = false) {
    auto o = std::make_unique<SceneObject>("Walker");
    o->setTag("Enemy");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("enemy_walker");
    o->addComponent<eng::BoxCollider2D>()->setSize({0.2f, 0.28f});
    auto* body = o->addComponent<eng::Rigidbody2D>();
    body->setFreezeRotation(true);
    auto* w = o->addComponent<Enemy5Script>();
    w->hp = 2;
    w->speed = 0.3f;
    w->randomFire = randomFire;
    w->groundLayerMask = 1 << kGroundLayer;
    w->enemyBulletTemplate = shotTemplate("WalkerShot", "EnemyBullet", {0, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
    SceneObject* live = eng::World::instantiate(*o, at);
    return live->getComponent<Enemy5Script>();
  }
};

TEST_F(WalkerTest, WalksOnlyWithItsFeetOnTheGround) {
  ground(-0.8f);
  shipScript->transform().setPosition({kShipX, 0.8f, 0});  // out of its sights
  Enemy5Script* onGround = walker({0, -0.65f, 0});
  // Near y = 0 with no ground under it: a miss must not read as ground at (0, 0).
  Enemy5Script* overNothing = walker({0.9f, 0.05f, 0});
  overNothing->myRigidbody2D->setGravityScale(0);
  tick();
  EXPECT_TRUE(onGround->myRigidbody2D->isKinematic()) << "still until woken";
  onGround->WakeUp();
  overNothing->WakeUp();
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 2);
  const float startX = onGround->transform().position().x;
  run(1);
  EXPECT_FALSE(onGround->onAir);
  // At most its speed; the ground's friction takes a little off each step.
  const float walked = onGround->transform().position().x - startX;
  EXPECT_GT(walked, 0.15f) << "walks to its right";
  EXPECT_LE(walked, 0.3f + 0.01f);
  EXPECT_TRUE(overNothing->onAir);
  EXPECT_NEAR(overNothing->transform().position().x, 0.9f, 1e-3f);
}

TEST_F(WalkerTest, HaltsToFireOnceWhenTheShipIsAheadAndAboveAndNeverAgain) {
  ground(-0.8f);
  Enemy5Script* w = walker({0, -0.65f, 0});
  w->speed = 0;
  shipScript->transform().setPosition({0.6f, 0.1f, 0});  // ahead 0.6, above 0.75: in its sights
  tick();
  w->WakeUp();
  tickUntil([&] { return w->isFiring; }, 40);
  ASSERT_TRUE(w->isFiring);
  EXPECT_TRUE(w->myRigidbody2D->isKinematic()) << "stands still to fire";

  // Its firing animation fires the shot.
  PlayerWeaponScript* shot = w->LaunchProjectile();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->direction, Vec2(1, 1));
  EXPECT_NEAR(shot->transform().position().x, 0.06f, 0.01f);
  EXPECT_FALSE(w->isFiring);
  EXPECT_FALSE(w->canFire);
  EXPECT_FALSE(w->myRigidbody2D->isKinematic()) << "walks on";
  run(2);
  EXPECT_FALSE(w->isFiring) << "a walker fires once";
}

TEST_F(WalkerTest, AShipOutOfItsSightsIsLookedForAgainEveryFrame) {
  ground(-0.8f);
  Enemy5Script* w = walker({0, -0.65f, 0});
  w->speed = 0;
  shipScript->transform().setPosition({-1, 0.1f, 0});  // behind it
  tick();
  w->WakeUp();
  run(1);
  EXPECT_FALSE(w->isFiring);
  EXPECT_GE(w->actionDelayTimer, w->actionDelayMax) << "the timer is kept";
  shipScript->transform().setPosition({0.6f, 0.1f, 0});
  tick(2);
  EXPECT_TRUE(w->isFiring);
}

}  // namespace
}  // namespace starlane::test
