// Following the ship: a point ahead of it, wobbling, kept on screen, reached
// at no more than one unit per second.

#include "enemies/get_close_to_player_script.h"

#include "core/screen_bounds.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

class GetCloseToPlayerTest : public EnemyLevelTest {
 protected:
  void SetUp() override {
    EnemyLevelTest::SetUp();
    eng::World::createObject("Screen")->addComponent<ScreenBounds>();
    tick();
  }
  GetCloseToPlayerScript* follower(Vec3 at) {
    EnemyScript* enemy = makeEnemy({.position = at});
    return enemy->object().addComponent<GetCloseToPlayerScript>();
  }
};

TEST_F(GetCloseToPlayerTest, ClosesInNoFasterThanOneUnitASecondOnATargetKeptOnScreen) {
  GetCloseToPlayerScript* f = follower({-2, -1, 0});
  f->xOffset = 5;  // ship x -1.5 + 5, wobble or not, lies beyond the right edge
  ASSERT_TRUE(f->Activate());
  const float right = ScreenBounds::bottomRightPosition.x;
  Vec3 last = f->transform().position();
  for (int frame = 0; frame < 240; ++frame) {
    tick();
    const Vec3 now = f->transform().position();
    EXPECT_LE((now - last).length(), kFrame * GetCloseToPlayerScript::kMaxSpeed + 1e-4f);
    last = now;
    EXPECT_LE(f->targetPosition.x, right);
    EXPECT_GE(f->targetPosition.y, ScreenBounds::bottomRightPosition.y);
    EXPECT_LE(f->targetPosition.y, ScreenBounds::topLeftPosition.y);
  }
  EXPECT_FLOAT_EQ(f->targetPosition.x, right - GetCloseToPlayerScript::kEdgeInset);
  EXPECT_GT(last.x, -1) << "it went after the target";
}

TEST_F(GetCloseToPlayerTest, TheWobbleFollowsTheShipAndKeepsItsAmplitudeWhenTheBoundsAgree) {
  GetCloseToPlayerScript* f = follower({0, 0, 0});
  f->xOffset = 1;
  f->m_amplitude = f->m_minAplitude = f->m_maxAmplitude = 0.3f;
  f->Activate();
  float lowest = 10, highest = -10;
  for (int frame = 0; frame < 120; ++frame) {
    tick();
    EXPECT_FLOAT_EQ(f->m_amplitude, 0.3f);
    lowest = std::min(lowest, f->targetPosition.y);
    highest = std::max(highest, f->targetPosition.y);
  }
  // The ship sits at y 0: the target swings 0.3 either side of it.
  EXPECT_NEAR(lowest, -0.3f, 0.02f);
  EXPECT_NEAR(highest, 0.3f, 0.02f);
}

TEST_F(GetCloseToPlayerTest, DifferentBoundsRedrawTheAmplitudeWithinThem) {
  GetCloseToPlayerScript* f = follower({0, 0, 0});
  f->m_minAplitude = 0.1f;
  f->m_maxAmplitude = 0.4f;
  f->Activate();
  std::set<float> seen;
  for (int frame = 0; frame < 300; ++frame) {
    tick();
    EXPECT_GE(f->m_amplitude, 0.1f);
    EXPECT_LE(f->m_amplitude, 0.5f);  // the scene's starting value until the first draw
    seen.insert(f->m_amplitude);
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(GetCloseToPlayerTest, ADeadEnemyStopsFollowing) {
  GetCloseToPlayerScript* f = follower({0, 0, 0});
  f->Activate();
  tick(10);
  f->BehaviorOwnerDied();
  const Vec3 at = f->transform().position();
  tick(30);
  EXPECT_EQ(f->transform().position(), at);
}

}  // namespace
}  // namespace starlane::test
