// Pattern bullets and the pool: the angle convention, acceleration, homing on
// a moving target (and giving up), the pool's limit and reuse, release when
// leaving the view (a test view and the main camera's), and the two stock
// patterns.

#include "engine/patterns/bullet_pool.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/patterns/patterns.h"
#include "engine/patterns/shot_pattern.h"
#include "engine/patterns/shot_pattern_controller.h"

#include "engine/core/scene_file.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Moves its object by `velocity` units per second.
class Drifter : public Component {
  STARLANE_COMPONENT(Drifter, Component)
 public:
  Vec3 velocity;
  void onUpdate() override { transform().translate(velocity * Time::deltaTime()); }
};

// The smaller angle between two headings, from 0 to 180, whatever turns they include. 270 and -90
// differ by 360, which gives 0; 350 and 10 differ by 340, which gives 20. Plain subtraction would
// fail where Euler angles come back as 270 for -90.
float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

class PatternBulletTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    installPatterns(engine());
    emptyScene();
    // The template holds a bare PatternBullet. Tests that use the pool take copies of it, while
    // bulletAt builds a bullet directly in the scene, outside the pool's counts for this template.
    auto tpl = std::make_unique<SceneObject>("Bullet");
    tpl->addComponent<PatternBullet>();
    bulletTemplate = engine().templates().add("Bullet", std::move(tpl));
  }
  PatternBullet* bulletAt(Vec3 at) {
    SceneObject* o = World::createObject("b");
    o->transform().setPosition(at);
    return o->addComponent<PatternBullet>();
  }
  BulletPool& pool() { return *BulletPool::current(); }
  SceneObject* bulletTemplate = nullptr;
};

TEST_F(PatternBulletTest, AnglesCountCounterClockwiseFromUp) {
  struct Case {
    float angle;
    Vec3 dir;
  };
  for (Case c : {Case{0, {0, 1, 0}}, Case{90, {-1, 0, 0}}, Case{-90, {1, 0, 0}}, Case{180, {0, -1, 0}},
                 Case{45, {-std::sqrt(0.5f), std::sqrt(0.5f), 0}}}) {
    PatternBullet* b = bulletAt({0, 0, 0});
    BulletMotion m;
    m.speed = 2;
    m.angle = c.angle;
    b->fire(m);
    EXPECT_NEAR(angleGap(b->transform().eulerAngles().z, c.angle), 0, 1e-4f) << "faces its heading";
    tick();  // its first frame starts it; it moves in that frame's step
    // Together with the tick above this makes half a second. At speed 2 the bullet covers one
    // unit, hence the expected c.dir * 1.0f.
    run(0.5f - kFrame);
    expectNear(b->transform().position(), c.dir * 1.0f, 1e-4f, "angle " + std::to_string(c.angle));
    // angleTowards is the inverse of the heading: the direction of an angle must give that angle
    // back.
    EXPECT_NEAR(angleGap(angleTowards({0, 0, 0}, c.dir, PatternAxis::XY), c.angle), 0, 1e-3f);
  }
  // XZ mode: up is +z.
  expectNear(headingVector(-90, PatternAxis::XZ), {1, 0, 0}, 1e-6f);
  expectNear(headingVector(0, PatternAxis::XZ), {0, 0, 1}, 1e-6f);
}

TEST_F(PatternBulletTest, AccelerationGrowsTheSpeedUpToTheCapAndNeverBelowZero) {
  PatternBullet* fast = bulletAt({});
  // The speed grows as 1 + 4t and would be 5 after the second that is run. It meets the cap of 3
  // at half a second and stays there.
  fast->maxSpeed = 3;
  BulletMotion up;
  up.speed = 1;
  up.acceleration = 4;
  fast->fire(up);
  PatternBullet* slow = bulletAt({});
  BulletMotion down;
  down.speed = 1;
  // The speed falls as 1 - 4t and reaches 0 after a quarter of a second. Without the lower bound
  // the bullet would then fly backwards.
  down.acceleration = -4;
  slow->fire(down);
  run(1.0f);
  EXPECT_FLOAT_EQ(fast->motion().speed, 3);
  EXPECT_FLOAT_EQ(slow->motion().speed, 0);
  EXPECT_NEAR(slow->transform().position().y, 0.125f, 0.02f);  // 1 * 0.25 / 2, then it stands
}

TEST_F(PatternBulletTest, HomingBulletTurnsTowardsAMovingTarget) {
  SceneObject* target = World::createObject("target");
  target->transform().setPosition({4, -1, 0});
  target->addComponent<Drifter>()->velocity = {0, 2, 0};

  BulletMotion m;
  m.speed = 3;
  m.angle = -90;  // starts to the right, below the target's path
  m.homing = true;
  m.target = target;
  m.turnRate = 90;
  PatternBullet* homing = bulletAt({0, 0, 0});
  homing->fire(m);
  // The same BulletMotion is changed for the second bullet. The test relies on the first one
  // keeping the settings it was fired with.
  m.homing = false;
  m.turnRate = 0;  // without homing the turn rate would curve it
  PatternBullet* straight = bulletAt({0, 0, 0});
  straight->fire(m);

  float closestHoming = 1e9f, closestStraight = 1e9f;
  float lastAngle = homing->motion().angle;
  for (int i = 0; i < 120; ++i) {
    tick();
    // The gap is taken around the circle, so a heading that passes from 180 to -180 does not count
    // as a turn of 360. The limit is one frame's share of 90 degrees per second, plus a little for
    // rounding.
    float turn = angleGap(homing->motion().angle, lastAngle);
    EXPECT_LE(turn, 90 * kFrame + 1e-3f) << "frame " << i;
    lastAngle = homing->motion().angle;
    Vec3 t = target->transform().position();
    closestHoming = std::min(closestHoming, Vec3::distance(homing->transform().position(), t));
    closestStraight = std::min(closestStraight, Vec3::distance(straight->transform().position(), t));
  }
  EXPECT_LT(closestHoming, 0.15f);
  // The straight bullet is at (3t, 0) and the target at (4, 2t - 1). They are nearest at about
  // 1.08 s, still some 1.39 apart, so only steering can bring a bullet close.
  EXPECT_GT(closestStraight, 1.0f);
  EXPECT_FLOAT_EQ(straight->motion().angle, -90);
}

TEST_F(PatternBulletTest, HomingGivesUpOutsideItsRangeAndWhenTheTargetIsGone) {
  SceneObject* behind = World::createObject("behind");
  behind->transform().setPosition({-5, 1, 0});
  BulletMotion m;
  m.speed = 1;
  m.angle = -90;
  m.homing = true;
  m.target = behind;
  // The bullet heads right and the target lies behind it, at about 79 degrees, which is some 169
  // away from -90. That is outside the range of 60, so the heading must not change at all.
  m.homingRange = 60;
  PatternBullet* b = bulletAt({0, 0, 0});
  b->fire(m);
  run(0.5f);
  EXPECT_FLOAT_EQ(b->motion().angle, -90);

  SceneObject* ahead = World::createObject("ahead");
  ahead->transform().setPosition({5, 5, 0});
  m.target = ahead;
  // Zero means no range limit. From about (0.5, 0) the new target is some 48 degrees off the
  // heading, which a limit of zero would refuse.
  m.homingRange = 0;
  // Firing a bullet that is already in flight gives it the new motion from where it is.
  b->fire(m);
  tick(2);
  EXPECT_NEAR(b->motion().angle,
              angleTowards(b->transform().position(), ahead->transform().position(), PatternAxis::XY),
              1.0f);  // no turn limit: straight at it
  World::destroy(ahead);
  // The tick lets the destruction take effect before the heading is noted. From then on the bullet
  // flies straight and stays in flight.
  tick();
  float angle = b->motion().angle;
  run(0.5f);
  EXPECT_FLOAT_EQ(b->motion().angle, angle);
  EXPECT_TRUE(b->flying());
}

TEST_F(PatternBulletTest, PoolHandsOutUpToItsLimitAndTakesBulletsBackOffView) {
  pool().setLimit(2);
  // The view ends at x = 3 for this test. At speed 6 a bullet passes it after half a second, well
  // inside the second that is run below.
  pool().setViewTest([](Vec3 p) { return p.x < 3; });
  SceneObject* gun = World::createObject("gun");
  auto* spread = gun->addComponent<SpreadShot>();
  spread->bulletTemplate = bulletTemplate;
  spread->bulletCount = 5;
  spread->bulletSpeed = 6;
  spread->angle = -90;
  // With no spread the bullets share one heading, so they leave the view together and the count
  // falls straight to 0.
  spread->spread = 0;
  spread->shoot();
  EXPECT_EQ(pool().copies(*bulletTemplate), 2u);
  EXPECT_EQ(pool().inFlight(*bulletTemplate), 2u);
  EXPECT_FALSE(spread->shooting());  // the exhausted pool ended the volley
  run(1.0f);
  EXPECT_EQ(pool().inFlight(*bulletTemplate), 0u);
  spread->shoot();
  EXPECT_EQ(pool().copies(*bulletTemplate), 2u);  // the same two again
  EXPECT_EQ(pool().inFlight(*bulletTemplate), 2u);

  // Deactivated by anything else, a bullet is back in the pool and still.
  PatternBullet* any = nullptr;
  // The pool's bullets are roots of the active scene, so a flying one can be found by walking the
  // roots. It does not matter which one is kept.
  for (SceneObject* o : engine().activeScene()->roots())
    if (auto* b = o->getComponent<PatternBullet>(); b && b->flying()) any = b;
  ASSERT_NE(any, nullptr);
  // Switching the object off does not go through the pool, yet its count must still fall from 2 to
  // 1.
  any->object().setActive(false);
  EXPECT_FALSE(any->flying());
  EXPECT_EQ(pool().inFlight(*bulletTemplate), 1u);
}

TEST_F(PatternBulletTest, MainCameraViewReleasesBulletsThatLeaveIt) {
  installRender(engine());
  SceneObject* camObject = World::createObject("Camera");
  camObject->setTag("MainCamera");
  camObject->transform().setPosition({0, 0, -10});
  // Half the height of the view, so it reaches from about y = -2 to 2. No view test is set here,
  // which leaves the decision to the main camera.
  camObject->addComponent<Camera>()->orthographicSize = 2;
  ASSERT_NE(Camera::main(), nullptr);
  PatternBullet* b = pool().take(*bulletTemplate, {0, 0, 0}, {});
  ASSERT_NE(b, nullptr);
  BulletMotion m;
  m.speed = 4;
  b->fire(m);
  b->releaseWhenOffScreen();
  run(0.25f);
  EXPECT_TRUE(b->object().activeSelf());  // y = 1: in view
  // 1.25 seconds at speed 4 in total put the bullet's path at y = 5, far past the edge.
  run(1.0f);
  EXPECT_FALSE(b->object().activeSelf());  // past y = 2.2
  EXPECT_FALSE(b->flying());
}

TEST_F(PatternBulletTest, SpreadFansAroundItsAngleAndSpacesABurst) {
  SceneObject* gun = World::createObject("gun");
  gun->transform().setPosition({1, 2, 0});
  auto* fan = gun->addComponent<SpreadShot>();
  fan->bulletTemplate = bulletTemplate;
  fan->bulletCount = 3;
  fan->angle = -90;
  // The angle between neighbours, not the width of the whole fan: three bullets around -90 go at
  // -120, -90 and -60.
  fan->spread = 30;
  // The bullets leave at about 0, 0.1 and 0.2 seconds. The pattern is therefore still shooting
  // right after shoot() and has finished by 0.25.
  fan->betweenDelay = 0.1f;
  fan->shoot();
  EXPECT_TRUE(fan->shooting());
  run(0.25f);
  EXPECT_FALSE(fan->shooting());
  std::vector<float> angles;
  for (SceneObject* o : engine().activeScene()->roots())
    if (auto* b = o->getComponent<PatternBullet>(); b && b->flying()) angles.push_back(b->motion().angle);
  // Neither the order of firing nor that of the scene's roots is under test, so the angles are
  // sorted first.
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_FLOAT_EQ(angles[0], -120);
  EXPECT_FLOAT_EQ(angles[1], -90);
  EXPECT_FLOAT_EQ(angles[2], -60);
}

TEST_F(PatternBulletTest, HomingShotAimsAtTheNearestTaggedObjectAndKeepsIt) {
  auto tagged = [](const std::string& name, Vec3 at) {
    SceneObject* o = World::createObject(name);
    o->setTag("Enemy");
    o->transform().setPosition(at);
    return o;
  };
  // Created before "near" and tagged alike, so taking the first tagged object found would pick the
  // wrong one.
  SceneObject* far = tagged("far", {8, 0, 0});
  SceneObject* near = tagged("near", {0, 3, 0});
  SceneObject* gun = World::createObject("gun");
  auto* ctrl = gun->addComponent<ShotPatternController>();
  ctrl->axis = PatternAxis::XY;
  auto* homing = gun->addComponent<HomingShot>();
  homing->bulletTemplate = bulletTemplate;
  homing->bulletCount = 2;
  homing->targetByTag = true;
  homing->targetTag = "Enemy";
  homing->fallbackAngle = -90;
  ctrl->entries = {{homing, 1}};
  ctrl->startShotRoutine();
  // The target is already chosen when startShotRoutine returns, with no tick in between.
  EXPECT_EQ(homing->target.get(), near);
  std::vector<PatternBullet*> fired;
  for (SceneObject* o : engine().activeScene()->roots())
    if (auto* b = o->getComponent<PatternBullet>(); b && b->flying()) fired.push_back(b);
  ASSERT_EQ(fired.size(), 2u);
  for (PatternBullet* b : fired) {
    EXPECT_EQ(b->motion().target.get(), near);
    EXPECT_TRUE(b->motion().homing);
    EXPECT_NEAR(b->motion().angle, 0, 1e-4f);  // straight up at it
  }
  (void)far;

  // With no target at all the bullets go at the fallback angle.
  run(0.25f);
  homing->targetByTag = false;
  // Both sources of a target must go: with the tag search still on, the start would find "near"
  // again.
  homing->target.reset();
  ctrl->stopShotRoutine();
  ctrl->startShotRoutine();
  int fresh = 0;
  for (SceneObject* o : engine().activeScene()->roots())
    if (auto* b = o->getComponent<PatternBullet>(); b && b->flying() && b->age() == 0) {
      ++fresh;
      EXPECT_FLOAT_EQ(b->motion().angle, -90);
    }
  EXPECT_EQ(fresh, 2);
}

TEST_F(PatternBulletTest, TemplateWithoutABulletOrPatternWithoutNumbersFiresNothing) {
  LogCapture log;
  auto plain = std::make_unique<SceneObject>("Plain");
  SceneObject* tpl = engine().templates().add("Plain", std::move(plain));
  EXPECT_EQ(pool().take(*tpl, {}, {}), nullptr);
  EXPECT_EQ(pool().take(*tpl, {}, {}), nullptr);
  // Two failed takes from the same template give one warning.
  EXPECT_EQ(
      std::count_if(log.lines.begin(), log.lines.end(),
                    [](const std::string& l) { return l.find("no PatternBullet") != std::string::npos; }),
      1);
  auto* fan = World::createObject("gun")->addComponent<SpreadShot>();
  fan->bulletTemplate = bulletTemplate;
  fan->bulletCount = 0;
  fan->shoot();
  EXPECT_TRUE(log.contains("fire nothing"));
  // The pattern gives up before it asks the pool, so no copy is made.
  EXPECT_EQ(pool().copies(*bulletTemplate), 0u);
}

}  // namespace
}  // namespace eng::test
