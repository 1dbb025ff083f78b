// The pinwheel citadel: the gunship's fight above two thirds of its armour, a
// turning spiral below, and below a third a second spiral the other way while
// it follows the ship's height at its own pace.

#include "enemies/enemy_citadel_script.h"

#include "enemy_level.h"
#include "engine/core/math.h"

#include <cmath>
#include <set>

namespace starlane::test {
namespace {

class CitadelTest : public EnemyLevelTest {
 protected:
  EnemyCitadelScript* citadel(float hp) {
    auto* b = makeEnemy<EnemyCitadelScript>({.position = {1, 0, 0}, .hp = hp, .scoreValue = 14000});
    b->shouldDestroyWhenBecomingInvisible = false;
    b->messageToSendUponDeath = "BossDefeated";
    b->shootDelayMax = 1000;  // the fan stays out of the way
    b->actionDelayMax = 1000;
    b->spiralArms = 4;
    b->spiralDelay = 20;
    b->spiralTurn = 15;
    b->spiralBulletTemplate =
        shotTemplate("SpiralShot", "EnemyBullet", {-1, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
    return b;
  }
  // The headings, in degrees from 0 to 360, of the spiral shots launched on this frame.
  std::vector<float> headingsAfterTick() {
    std::set<const SceneObject*> old;
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet")) old.insert(o);
    tick();
    std::vector<float> out;
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet"))
      if (!old.count(o) && o->name() == "SpiralShot(Clone)") {
        const Vec2 d = o->getComponent<PlayerWeaponScript>()->direction;
        float a = std::atan2(d.y, d.x) * eng::kRad2Deg;
        out.push_back(a < -1e-3f ? a + 360 : a);
      }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Spiral steps (frames with shots) in `frames`, and the headings of the first two.
  struct Steps {
    int count = 0;
    std::vector<float> first, second;
  };
  Steps steps(int frames) {
    Steps s;
    for (int f = 0; f < frames; ++f) {
      std::vector<float> h = headingsAfterTick();
      if (h.empty()) continue;
      (s.count == 0 ? s.first : s.count == 1 ? s.second : h) = h;
      ++s.count;
    }
    return s;
  }
};

TEST_F(CitadelTest, ThrowsNoSpiralAboveTwoThirdsOfItsArmour) {
  auto* b = citadel(30);
  b->Activate();
  for (int k = 0; k < 9; ++k) hit(b, 1);
  run(1);
  EXPECT_EQ(b->stage(), 1);
  EXPECT_EQ(steps(120).count, 0);
}

TEST_F(CitadelTest, BelowTwoThirdsASpiralTurnsStepByStep) {
  auto* b = citadel(30);
  b->Activate();
  for (int k = 0; k < 11; ++k) hit(b, 1);
  run(1);
  ASSERT_EQ(b->stage(), 2);
  const Steps s = steps(63);
  EXPECT_EQ(s.count, 3) << "a step every 21 frames";
  ASSERT_EQ(s.first.size(), 4u);
  ASSERT_EQ(s.second.size(), 4u);
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(s.first[k] - s.first[k - 1], 90, 1e-3f) << "evenly round";
  EXPECT_NEAR(s.second[0] - s.first[0], 15, 1e-3f) << "turned by one step";
}

TEST_F(CitadelTest, BelowAThirdTwoSpiralsTurnApartAndItFollowsTheShipSlowly) {
  auto* b = citadel(30);
  b->followSpeed = 0.3f;
  b->Activate();
  for (int k = 0; k < 21; ++k) hit(b, 1);
  run(1);
  ASSERT_EQ(b->stage(), 3);
  shipScript->transform().setPosition({kShipX, 0.5f, 0});
  const float from = b->transform().position().y;
  const Steps s = steps(42);
  ASSERT_EQ(s.count, 2);
  ASSERT_EQ(s.second.size(), 8u) << "two spirals of four";
  // The second spiral is the first mirrored across the citadel's level, and the pair turns on.
  auto mirrored = [](const std::vector<float>& h) {
    std::multiset<int> m;
    for (float a : h) m.insert(static_cast<int>(std::lround(360 - a)) % 360);
    std::multiset<int> same;
    for (float a : h) same.insert(static_cast<int>(std::lround(a)) % 360);
    return m == same;
  };
  EXPECT_TRUE(mirrored(s.first));
  EXPECT_TRUE(mirrored(s.second));
  EXPECT_NE(s.first, s.second);
  const float moved = b->transform().position().y - from;
  EXPECT_GT(moved, 0.1f) << "towards the ship";
  EXPECT_LE(moved, 0.3f * 43 / 60.0f + 0.01f) << "at its own pace";
  shipScript->transform().setPosition({kShipX, 1.1f, 0});
  tick(400);
  EXPECT_NEAR(b->transform().position().y, EnemyCitadelScript::kHeightLimit, 0.01f) << "no higher than its heights";
}

TEST_F(CitadelTest, WithoutASpiralShotItFightsOnAndItsLastHitEndsTheLevelOnce) {
  auto* b = citadel(3);
  b->spiralBulletTemplate = nullptr;
  b->Activate();
  hit(b, 1);
  hit(b, 1);
  run(1);
  EXPECT_EQ(b->stage(), 3);
  EXPECT_EQ(b->LaunchSpiral(1), 0);
  tick(30);
  hit(b, 1);
  tickUntil([&] { return b->isDead; }, 120);
  run(2);
  EXPECT_EQ(shipProbe->count("BossDefeated"), 1);
}

}  // namespace
}  // namespace starlane::test
