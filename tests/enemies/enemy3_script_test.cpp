// The sine flyer: left at its speed along a wave about its starting height.

#include "enemies/enemy3_script.h"

#include "enemy_level.h"

#include <cmath>
#include <numbers>

namespace starlane::test {
namespace {

using SineFlyerTest = EnemyLevelTest;

// Flies one enemy that starts upwards and one that starts downwards, and compares its height with
// the expected sine on each frame. The starting height is taken before activation, and the wave is
// then added to it or subtracted from it.
TEST_F(SineFlyerTest, FliesLeftAlongAWaveAboutItsStartingHeightStartingTheWayGoUpSays) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    auto* e = makeEnemy<Enemy3Script>({.position = {1, 0.3f, 0}});
    e->speed = 0.5f;
    e->goUp = up;
    tick();
    EXPECT_FLOAT_EQ(e->basePosY, 0.3f);
    e->Activate();
    float lowest = 10, highest = -10;
    for (int frame = 0; frame < 240; ++frame) {
      tick();
      const float t = eng::Time::time();
      // The wave reads the global clock, not the time since activation, so the second enemy joins
      // it wherever it stands. One period is 4 seconds.
      const float wave = 0.25f * std::sin(t * 0.5f * std::numbers::pi_v<float>);
      EXPECT_NEAR(e->transform().position().y, up ? 0.3f + wave : 0.3f - wave, 1e-4f);
      lowest = std::min(lowest, e->transform().position().y);
      highest = std::max(highest, e->transform().position().y);
    }
    // The span reaches 0.5, twice the 0.25 of the wave, only if the flight passed both a crest and
    // a trough.
    EXPECT_NEAR(highest - lowest, 0.5f, 0.01f);
    EXPECT_NEAR(e->transform().position().x, 1 - 0.5f * 241 * kFrame, 0.02f);
    eng::World::destroy(&e->object());
    tick();
  }
}

}  // namespace
}  // namespace starlane::test
