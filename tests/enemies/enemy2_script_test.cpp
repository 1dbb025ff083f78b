// The seeker: its heading towards the ship's height, chosen every 21st frame,
// the pose of each heading, and the upgrade tint until it wakes.

#include "enemies/enemy2_script.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

// Checks how the seeker picks one of three headings from the ship's height and shows the matching
// sprite. The helper sets speed, target and the three poses before the seeker is activated. The
// heading is chosen at intervals, so the tests count frames exactly instead of waiting for a
// change.
class SeekerTest : public EnemyLevelTest {
 protected:
  Enemy2Script* seeker(Vec3 at) {
    auto* s = makeEnemy<Enemy2Script>({.position = at});
    s->speed = 0.3f;
    // Far off to the left, so the seeker does not reach its target during a test.
    s->targetXPos = -100;
    s->goForwardSprite = eng::SpriteRef::named("enemy_scout");
    s->goUpSprite = eng::SpriteRef::named("enemy_scout_up");
    s->goDownSprite = eng::SpriteRef::named("enemy_scout_down");
    return s;
  }
};

// A height difference of 0.22 - 0.2 = 0.02 counts as level. A seeker that is past the ship flies
// straight on, although the ship is 0.6 above it.
TEST_F(SeekerTest, HeadsForTheShipsHeightAndFliesStraightOnceLevelOrPast) {
  struct Case {
    const char* what;
    Vec3 start;
    float shipY;
    Vec2 heading;
    const char* pose;
  };
  const Case cases[] = {
      {"ship above", {0.5f, -0.4f, 0}, 0.2f, {-1, 1}, "enemy_scout_up"},
      {"ship below", {0.5f, 0.6f, 0}, 0.2f, {-1, -1}, "enemy_scout_down"},
      {"level within 0.03", {0.5f, 0.22f, 0}, 0.2f, {-1, 0}, "enemy_scout"},
      {"already past the ship", {-1.9f, -0.4f, 0}, 0.2f, {-1, 0}, "enemy_scout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shipScript->transform().setPosition({kShipX, c.shipY, 0});
    Enemy2Script* s = seeker(c.start);
    s->Activate();
    tick(20);
    EXPECT_EQ(s->seekDir, Vec2(-1, 0)) << "the first heading comes on the 21st frame";
    tick(2);
    EXPECT_EQ(s->seekDir, c.heading);
    // The pose is read one frame after the heading, which leaves the sprite time to follow it.
    tick();
    EXPECT_EQ(s->object().getComponent<eng::SpriteRenderer>()->sprite.name(), c.pose);
    const Vec3 before = s->transform().position();
    tick(10);
    const Vec3 moved = s->transform().position() - before;
    const float step = 10 * kFrame * 0.3f;
    // A diagonal flight moves at half the speed along each axis, while a straight one puts the
    // whole speed into x.
    EXPECT_NEAR(moved.x, c.heading.y == 0 ? -step : -step * 0.5f, 1e-4f);
    EXPECT_NEAR(moved.y, c.heading.y * step * 0.5f, 1e-4f);
    eng::World::destroy(&s->object());
    tick();
  }
}

TEST_F(SeekerTest, AnUpgradeCarrierShowsItsTintUntilItWakes) {
  Enemy2Script* s = seeker({0.5f, 0, 0});
  s->giveUpgrade = true;
  tick();
  auto* sprite = s->object().getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(sprite->color, s->upgradeHolderColor);
  s->Activate();
  // No frame passes between the activation and this check, so the tint must be taken off by the
  // activation itself.
  EXPECT_EQ(sprite->color, s->originalColor);
}

}  // namespace
}  // namespace starlane::test
