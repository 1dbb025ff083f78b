// Bouncing inside the screen, and the plain screen mover that only drifts.

#include "enemies/move_inside_screen_behavior_script.h"

#include "core/screen_bounds.h"
#include "enemies/move_inside_screen.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

class MoveInsideScreenTest : public EnemyLevelTest {
 protected:
  // The tick after adding ScreenBounds lets it measure the screen, so the tests can read its
  // static corners.
  void SetUp() override {
    EnemyLevelTest::SetUp();
    eng::World::createObject("Screen")->addComponent<ScreenBounds>();
    tick();
  }
};

TEST_F(MoveInsideScreenTest, StaysInsideTheScreenAndTurnsBackFromBeyondAnEdge) {
  const Vec3 topLeft = ScreenBounds::topLeftPosition;
  const Vec3 bottomRight = ScreenBounds::bottomRightPosition;
  SceneObject* o = eng::World::createObject("Bouncer");
  o->transform().setPosition({topLeft.x - 0.5f, 0, 0});  // started off the left edge
  auto* b = o->addComponent<MoveInsideScreenBehaviorScript>();
  // The x speed points further out, so it comes back only if the mover turns it round.
  b->speed = {-0.03f, 0.04f, 0};
  run(0.2f);
  EXPECT_EQ(o->transform().position().x, topLeft.x - 0.5f) << "dormant until activated";
  b->Activate();
  tick();
  EXPECT_GT(b->speed.x, 0) << "heads back in";
  run(1);
  EXPECT_GT(o->transform().position().x, topLeft.x - 0.5f);
  bool turnedAtTop = false;
  for (int frame = 0; frame < 1200; ++frame) {
    tick();
    const Vec3 p = o->transform().position();
    if (p.x > topLeft.x) {
      // It may pass an edge by one step before it turns, so each limit allows that axis's step,
      // 0.03 or 0.04, plus 0.001 for rounding.
      EXPECT_LE(p.x, bottomRight.x + 0.031f);
    }
    EXPECT_LE(p.y, topLeft.y + 0.041f);
    EXPECT_GE(p.y, bottomRight.y - 0.041f);
    // The y speed starts upward, so a negative value means it has turned at the top. The flag
    // stays set when the speed later turns up again.
    turnedAtTop = turnedAtTop || b->speed.y < 0;
  }
  EXPECT_TRUE(turnedAtTop);
}

// Nothing calls Activate here. The speed is a distance per physics step, not per second: 0.1 in
// 0.2 seconds is ten steps of 0.01.
TEST_F(MoveInsideScreenTest, ThePlainMoverDriftsFromCreation) {
  SceneObject* o = eng::World::createObject("Drifter");
  o->addComponent<MoveInsideScreen>()->speed = {0.01f, 0, 0};
  run(0.2f);
  EXPECT_NEAR(o->transform().position().x, 0.1f, 1e-4f);
}

}  // namespace
}  // namespace starlane::test
