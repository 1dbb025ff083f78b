// The ship's homing pattern: which enemy it picks, when it lets a target go,
// the straight shot without one, and its bullets' damage.

#include "weapons/player_pattern_homing_shot.h"

#include "core/screen_bounds.h"
#include "pattern_fixture.h"
#include "player/player_script.h"

namespace starlane::test {
namespace {

using eng::SceneObject;
using eng::Vec3;

// The view spans about x -2.13..2.13 and y -1.2..1.2; the ship sits at x -1.5.
constexpr float kShipX = -1.5f;

class PlayerPatternHomingShotTest : public PatternTest {
 protected:
  void SetUp() override {
    PatternTest::SetUp();
    eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
    ship = makeShip({kShipX, 0, 0});
    bullet = bulletTemplate();
    SceneObject* launcher = eng::World::createObject("Launcher");
    launcher->transform().setPosition({kShipX + 0.2f, 0, 0});
    homing = launcher->addComponent<PlayerPatternHomingShot>();
    homing->bulletTemplate = bullet;
    homing->bulletCount = 1;
    homing->bulletSpeed = 2;
    homing->targetByTag = true;
    homing->targetTag = "Enemy";
    tick();  // the corners are known from the first frame on
  }

  PlayerScript* makeShip(Vec3 at) {
    SceneObject* o = eng::World::createObject("Player");
    o->setTag("Player");
    o->transform().setPosition(at);
    return o->addComponent<PlayerScript>();
  }
  SceneObject* enemy(Vec3 at) { return target("Enemy", "Enemy", at); }
  // From an origin far right: distances count from the ship, never from the origin.
  SceneObject* chosen() {
    eng::Transform* t = homing->GetClosestTransformFromTagName({2, 1, 0}, "Enemy");
    return t ? &t->object() : nullptr;
  }
  // The target of the bullet fired last (the youngest; pooled copies come back in any order).
  SceneObject* lastTarget() {
    eng::PatternBullet* youngest = nullptr;
    for (eng::PatternBullet* b : flying())
      if (!youngest || b->age() < youngest->age()) youngest = b;
    return youngest ? youngest->motion().target.get() : nullptr;
  }

  PlayerScript* ship = nullptr;
  SceneObject* bullet = nullptr;
  PlayerPatternHomingShot* homing = nullptr;
};

TEST_F(PlayerPatternHomingShotTest, ItChoosesTheEnemyNearestTheShipAmongThoseAheadOnScreen) {
  struct Case {
    const char* name;
    std::vector<Vec3> enemies;
    int expected;  // index into enemies; -1: none
  };
  const Case cases[] = {
      {"nearest the ship", {{1.5f, 0.9f, 0}, {-0.9f, -0.9f, 0}}, 1},
      {"behind or beside the ship", {{kShipX - 0.5f, 0, 0}, {kShipX + 0.25f, 0.3f, 0}}, -1},
      {"near the bottom edge", {{0, -1.06f, 0}, {0.5f, -1.1f, 0}}, -1},
      {"right of the screen", {{2.3f, 0, 0}}, -1},
      {"the only one ahead", {{kShipX - 0.1f, 0, 0}, {1.5f, 0.5f, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> made;
    for (Vec3 at : c.enemies) made.push_back(enemy(at));
    EXPECT_EQ(chosen(), c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)]);
    for (SceneObject* o : made) eng::World::destroy(o);
    tick();
  }
}

TEST_F(PlayerPatternHomingShotTest, WithNoEnemyAheadItsBulletsFlyStraightRight) {
  enemy({kShipX - 0.4f, 0, 0});  // behind: never chosen
  homing->shoot();
  ASSERT_EQ(flying().size(), 1u);
  eng::PatternBullet* b = flying().front();
  EXPECT_FLOAT_EQ(b->motion().angle, PlayerPatternHomingShot::kStraightRight);
  EXPECT_EQ(b->motion().target.get(), nullptr);
  const Vec3 from = b->transform().position();
  run(0.5f);
  EXPECT_NEAR(b->transform().position().x - from.x, 1.0f, 0.05f);
  EXPECT_NEAR(b->transform().position().y, from.y, 1e-4f);
}

TEST_F(PlayerPatternHomingShotTest, ATargetIsKeptUntilItDiesOrFallsBehindAndThenReplaced) {
  SceneObject* first = enemy({0, 0.8f, 0});
  SceneObject* second = enemy({1.2f, -0.8f, 0});
  homing->bulletCount = 3;
  homing->betweenDelay = 0.1f;
  homing->shoot();
  EXPECT_EQ(lastTarget(), first);

  first->transform().setPosition({1.6f, 0.8f, 0});  // now farther than the second
  run(0.12f);
  EXPECT_EQ(lastTarget(), first) << "a live target ahead is kept for the next bullet";

  // Dying, it stays on screen for its death sequence, but no new missile chases it.
  first->getComponent<EnemyScript>()->isDead = true;
  run(0.12f);
  EXPECT_EQ(lastTarget(), second);

  run(0.5f);
  second->transform().setPosition({kShipX, -0.8f, 0});
  homing->bulletCount = 1;
  homing->shoot();
  EXPECT_EQ(lastTarget(), nullptr) << "a target that fell behind the ship is let go";
}

TEST_F(PlayerPatternHomingShotTest, TheRememberedShipIsFoundAgainWhenANewOneReplacesIt) {
  SceneObject* near = enemy({0.3f, 0, 0});
  SceneObject* far = enemy({1.6f, 0.2f, 0});
  EXPECT_EQ(chosen(), near);

  // A new level: the old ship goes, the new one waits further right.
  eng::World::destroy(&ship->object());
  tick();
  EXPECT_FALSE(PlayerPatternHomingShot::playerScript);
  ship = makeShip({0.5f, 0, 0});
  EXPECT_EQ(chosen(), far) << "measured from the new ship, the near enemy is behind it";
}

TEST_F(PlayerPatternHomingShotTest, ItsBulletsHurtAnEnemyAsTheShipsShotsDoAndGoBackToThePool) {
  SceneObject* foe = enemy({0, 0.4f, 0});
  homing->shoot();
  ASSERT_EQ(inFlight(bullet), 1u);
  auto* shot = flying().front()->getComponent<PlayerPatternBulletScript>();
  const int frames = tickUntil([&] { return probe(foe)->count(kHit) > 0; }, 120);
  ASSERT_LT(frames, 120) << "the missile never reached the enemy";
  const auto& hit = probe(foe)->received.front();
  EXPECT_EQ(eng::argAs<PlayerWeaponScript*>(hit.arg), shot) << "the hit carries the bullet, whose damage the enemy reads";
  EXPECT_FALSE(collider(shot)->enabled()) << "one hit per bullet";
  tick(2);
  EXPECT_EQ(inFlight(bullet), 0u) << "a bullet that hit is back in the pool";

  // Taken again, it flies with its collider on.
  foe->transform().setPosition({1, -0.4f, 0});
  homing->shoot();
  ASSERT_EQ(inFlight(bullet), 1u);
  EXPECT_TRUE(collider(flying().front())->enabled());
  EXPECT_TRUE(flying().front()->getComponent<PlayerPatternBulletScript>()->isLaunched);
}

}  // namespace
}  // namespace starlane::test
