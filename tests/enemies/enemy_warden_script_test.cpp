// The crescent warden: it sweeps about the height it woke at (kept between
// the ground and the HUD), fires volleys aimed at the ship from its
// two horns in turn, never chases a ship that has slipped behind it, and keeps
// the boss's rule of one health a hit.

#include "enemies/enemy_warden_script.h"

#include "core/screen_bounds.h"
#include "enemy_level.h"

#include <algorithm>
#include <cmath>

namespace starlane::test {
namespace {

class WardenTest : public EnemyLevelTest {
 protected:
  EnemyWardenScript* warden(float hp = 40) {
    auto* b = makeEnemy<EnemyWardenScript>({.position = {1, 0.2f, 0}, .hp = hp, .scoreValue = 9000});
    b->shouldDestroyWhenBecomingInvisible = false;
    b->messageToSendUponDeath = "BossDefeated";
    b->shootDelayMax = 50;
    b->volleyShots = 3;
    b->volleyGap = 10;
    // Still shots, so each stays where it left and shows where it was aimed.
    b->enemyBulletTemplate =
        shotTemplate("WardenShot", "EnemyBullet", {-1, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
    return b;
  }
  std::vector<PlayerWeaponScript*> shots() const {
    std::vector<PlayerWeaponScript*> out;
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet"))
      if (o->activeInHierarchy() && o->name() == "WardenShot(Clone)") out.push_back(o->getComponent<PlayerWeaponScript>());
    return out;
  }
};

TEST_F(WardenTest, FiresVolleysOfAimedShotsFromEachHornInTurn) {
  auto* b = warden();
  b->sweepHeight = 0;  // a still warden keeps the horns' places plain
  b->Activate();
  std::vector<int> shotFrames;
  for (int f = 1; f <= 130; ++f) {
    const std::size_t before = shots().size();
    tick();
    if (shots().size() > before) shotFrames.push_back(f);
  }
  // A volley once the shot timer passes 50 frames, its three shots 10 frames apart;
  // the next volley's timer runs from the first shot of the last.
  ASSERT_EQ(shotFrames.size(), 6u);
  EXPECT_EQ(shotFrames[1] - shotFrames[0], 10);
  EXPECT_EQ(shotFrames[2] - shotFrames[1], 10);
  EXPECT_EQ(shotFrames[3] - shotFrames[0], 51);
  const Vec3 ship = shipScript->transform().position();
  int upper = 0;
  for (PlayerWeaponScript* s : shots()) {
    const Vec3 from = s->transform().position();
    EXPECT_NEAR(from.x, 1 + b->hornOffset.x, 1e-4f);
    EXPECT_NEAR(std::fabs(from.y - 0.2f), b->hornOffset.y, 1e-4f);
    upper += from.y > 0.2f ? 1 : 0;
    const Vec2 to = Vec2{ship.x - from.x, ship.y - from.y}.normalized();
    EXPECT_NEAR(s->direction.x, to.x, 1e-4f);
    EXPECT_NEAR(s->direction.y, to.y, 1e-4f) << "aimed at the ship";
  }
  EXPECT_EQ(upper, 3) << "the horns take turns";
}

TEST_F(WardenTest, SweepsAboutTheHeightItWokeAtAndHoldsItsX) {
  auto* b = warden();
  b->sweepHeight = 0.5f;
  b->sweepSeconds = 4;
  b->Activate();
  float low = 10, high = -10;
  for (int f = 0; f < 4 * 60; ++f) {
    tick();
    const Vec3 p = b->transform().position();
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    ASSERT_FLOAT_EQ(p.x, 1);
  }
  EXPECT_NEAR(high, 0.7f, 0.01f);
  EXPECT_NEAR(low, -0.3f, 0.01f);
}

// The whole crescent (0.91 tall) stays above the ground strip and below the
// HUD (the view's top before the HUD has measured itself): a sweep too wide
// for the room is squeezed, one woken too near the ground or the HUD is kept
// off it; a sweep with room flies as it is.
TEST_F(WardenTest, TheSweepKeepsTheWholeCrescentBetweenTheGroundAndTheHud) {
  SceneObject* ground = eng::World::createObject("Ground");
  ground->setTag("Ground");
  ground->transform().setPosition({0, -1.095f, 0});
  ground->addComponent<eng::BoxCollider2D>()->setSize({30, 0.31f});
  constexpr float kGroundTop = -0.94f, kViewTop = 1.2f, kHalf = 0.455f;
  constexpr float kLowest = kGroundTop + kHalf, kHighest = kViewTop - kHalf;
  constexpr float kHudShare = 0.15f, kUnderHud = kViewTop - kHudShare * 2 * kViewTop - kHalf;
  struct Case {
    float wokeAt, sweep;
    bool hud;  // the HUD has measured itself
    float low, high;  // of its centre
  };
  for (const Case c : {Case{0, 0.7f, false, kLowest, kHighest}, Case{-0.4f, 0.2f, false, kLowest, kLowest + 0.4f},
                       Case{0.2f, 0.25f, false, -0.05f, 0.45f}, Case{0.3f, 0.2f, true, kUnderHud - 0.4f, kUnderHud}}) {
    SCOPED_TRACE(::testing::Message() << "woke at " << c.wokeAt << ", sweep " << c.sweep << ", HUD " << c.hud);
    const Vec3 topLeft = ScreenBounds::topLeftPosition, bottomRight = ScreenBounds::bottomRightPosition;
    const float share = ScreenBounds::hudShare;
    if (c.hud) {
      ScreenBounds::topLeftPosition = {-2.133f, kViewTop, 0};
      ScreenBounds::bottomRightPosition = {2.133f, -kViewTop, 0};
      ScreenBounds::hudShare = kHudShare;
    } else {
      ScreenBounds::topLeftPosition = ScreenBounds::bottomRightPosition = {};
    }
    auto* b = warden();
    b->transform().setPosition({1, c.wokeAt, 0});
    b->mySpriteRdr->sprite = eng::SpriteRef::named("boss_warden");
    b->sweepHeight = c.sweep;
    b->sweepSeconds = 4;
    b->shootDelayMax = 100000;
    tick();
    b->Activate();
    tick();
    const float ceiling = c.hud ? kUnderHud + kHalf : kViewTop;
    EXPECT_NEAR(b->transform().position().y, std::clamp(c.wokeAt, kLowest, ceiling - kHalf), 0.02f)
        << "it sets off from where it woke";
    float low = 10, high = -10;
    for (int f = 0; f < 4 * 60; ++f) {
      tick();
      const eng::Bounds art = b->mySpriteRdr->bounds();
      ASSERT_GE(art.min().y, kGroundTop - 1e-3f) << "frame " << f << ": into the ground";
      ASSERT_LE(art.max().y, ceiling + 1e-3f) << "frame " << f << ": under the HUD or out of the view";
      low = std::min(low, b->transform().position().y);
      high = std::max(high, b->transform().position().y);
    }
    EXPECT_NEAR(low, c.low, 0.01f);
    EXPECT_NEAR(high, c.high, 0.01f);
    ScreenBounds::topLeftPosition = topLeft;
    ScreenBounds::bottomRightPosition = bottomRight;
    ScreenBounds::hudShare = share;
    eng::World::destroy(&b->object());
    tick();
  }
}

TEST_F(WardenTest, AShipBehindItIsNotChasedRound) {
  auto* b = warden();
  b->sweepHeight = 0;
  shipScript->transform().setPosition({1.6f, 0.9f, 0});
  b->Activate();
  tickUntil([&] { return !shots().empty(); }, 120);
  ASSERT_FALSE(shots().empty());
  EXPECT_FLOAT_EQ(shots().front()->direction.x, -1);
  EXPECT_FLOAT_EQ(shots().front()->direction.y, 0);
}

TEST_F(WardenTest, EveryHitCostsOneAndTheLastEndsTheLevelOnce) {
  auto* b = warden(12);
  b->Activate();
  tick();
  for (int k = 0; k < 11; ++k) hit(b, 40);
  run(1);
  EXPECT_FLOAT_EQ(b->hp, 1);
  EXPECT_EQ(b->shootDelayMax, 35) << "faster below ten";
  hit(b, 1);
  hit(b, 1);  // a second hit while the chain starts must not start another
  tickUntil([&] { return b->isDead; }, 120);
  run(2);
  EXPECT_EQ(shipProbe->count("BossDefeated"), 1);
  const std::size_t left = shots().size();
  tick(120);
  EXPECT_EQ(shots().size(), left) << "a dead warden fires no more";
}

}  // namespace
}  // namespace starlane::test
