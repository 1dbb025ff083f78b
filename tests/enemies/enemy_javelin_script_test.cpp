// The javelin: it flies in and stops, aims at the ship with a glowing hull for
// its warning time, then dashes along the line it last aimed on, whatever
// the ship does after.

#include "enemies/enemy_javelin_script.h"

#include "enemy_level.h"
#include "engine/core/math.h"

#include <cmath>

namespace starlane::test {
namespace {

class JavelinTest : public EnemyLevelTest {
 protected:
  EnemyJavelinScript* javelin() {
    auto* l = makeEnemy<EnemyJavelinScript>({.position = {1.5f, 0, 0}, .hp = 3});
    l->speed = 1.2f;
    l->targetXPos = -0.6f;
    l->aimSeconds = 0.5f;
    l->dashSpeed = 3;
    return l;
  }
  eng::Color hull(EnemyJavelinScript* l) { return l->object().getComponent<eng::SpriteRenderer>()->color; }
};

TEST_F(JavelinTest, StopsAtItsMarkAimsWithAWarningGlowAndDashesAlongItsLastAim) {
  auto* l = javelin();
  l->Activate();
  const int approach = tickUntil([&] { return l->phase() == EnemyJavelinScript::Phase::Aim; }, 120);
  EXPECT_NEAR(approach, 0.6f / 1.2f * 60, 2);
  EXPECT_NEAR(l->transform().position().x, 0.9f, 1e-4f) << "it stops at its mark";
  tick(3);
  EXPECT_EQ(hull(l), l->aimColor) << "the warning";
  // The ship moves while it aims: the lance follows it until the aim locks.
  shipScript->transform().setPosition({kShipX, 0.6f, 0});
  tickUntil([&] { return l->phase() == EnemyJavelinScript::Phase::Dash; }, 60);
  ASSERT_EQ(l->phase(), EnemyJavelinScript::Phase::Dash);
  const Vec2 want = Vec2{kShipX - 0.9f, 0.6f}.normalized();
  EXPECT_NEAR(l->heading().x, want.x, 1e-3f);
  EXPECT_NEAR(l->heading().y, want.y, 1e-3f);
  EXPECT_NEAR(l->transform().eulerAngles().z, std::atan2(-want.y, -want.x) * eng::kRad2Deg, 0.01f)
      << "its nose turned on the ship";
  EXPECT_NE(hull(l), l->aimColor);
  // Locked: the ship dodging now does not bend the dash.
  shipScript->transform().setPosition({kShipX, -0.6f, 0});
  const Vec3 from = l->transform().position();
  tick(10);
  const Vec3 moved = l->transform().position() - from;
  EXPECT_NEAR(moved.x, want.x * 3 * 10 * kFrame, 1e-3f);
  EXPECT_NEAR(moved.y, want.y * 3 * 10 * kFrame, 1e-3f);
}

TEST_F(JavelinTest, AShipBehindItIsNotChasedRoundAndAKillStopsTheDash) {
  auto* l = javelin();
  shipScript->transform().setPosition({1.8f, 0.3f, 0});
  l->Activate();
  tickUntil([&] { return l->phase() == EnemyJavelinScript::Phase::Dash; }, 120);
  EXPECT_FLOAT_EQ(l->heading().x, -1);
  EXPECT_FLOAT_EQ(l->heading().y, 0);
  hit(l, 5);
  tick(2);
  ASSERT_TRUE(l->isDead);
  const Vec3 at = l->transform().position();
  tick(10);
  EXPECT_EQ(l->transform().position().x, at.x) << "a dead javelin does not fly on";
}

}  // namespace
}  // namespace starlane::test
