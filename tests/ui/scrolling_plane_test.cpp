// The grid's plane: a flick coasts and springs back inside its range, and a
// release with no time since the press (a tap) never makes it fly off.

#include "engine/core/prefs.h"
#include "progress/pref_keys.h"
#include "ui/scrolling_plane.h"
#include "ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace starlane {
namespace {

// Tests the release speed first as plain arithmetic, with no scene, then through the plane itself:
// scripted pointer events drag or tap it, frames run on, and its height is read once it has
// settled. The scene tests share a builder that sets up the plane with its bottom bar, and the
// last one starts from a stored position instead of a gesture.
TEST(ScrollingPlaneSpeedTest, AReleaseTurnsTheDragIntoASpeedPerFrameAndNoTimeIntoNone) {
  constexpr float kFrame = 1.0f / 60;
  struct Case {
    float startY, startTime, endY, endTime, speed;
  };
  // The speed is distance over time, scaled to one frame: 0.6 units in 0.5 s is 1.2 units a
  // second, or 0.02 a frame at 1/60 s. An elapsed time of zero or less gives 0.
  for (const Case c : {Case{0, 1, 0.6f, 1.5f, kFrame * 1.2f}, Case{0.5f, 2, 0, 2.25f, kFrame * -2},
                       Case{0, 3, 0.4f, 3, 0}, Case{0, 3, 0.4f, 2.9f, 0}, Case{0, 3, 0, 3, 0}}) {
    const float v = ScrollingPlane::ReleaseSpeed(c.startY, c.startTime, c.endY, c.endTime, kFrame);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, c.speed, 1e-6) << c.startTime << " -> " << c.endTime;
  }
  // Comparisons with NaN are false, so a test for "elapsed <= 0" alone would let this start time
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ScrollingPlane::ReleaseSpeed(0, nan, 1, 2, kFrame), 0);
}

class ScrollingPlaneTest : public test::UiTest {
 protected:
  ScrollingPlane* plane() {
    eng::SceneObject* bar = eng::World::createObject("BottomBar");
    bar->transform().setPosition({0, -1.2f, 0});
    eng::SceneObject* o = eng::World::createObject("Plane");
    o->addComponent<eng::BoxCollider2D>()->setSize({3, 2.4f});
    auto* p = o->addComponent<ScrollingPlane>();
    // The bar is assigned before the first tick, so the plane has it from its first frame.
    p->bottomBar = bar;
    tick();
    return p;
  }
  // Takes frames + 2 ticks: one for the press, one for each move and one for the release. Game
  // time therefore passes during the drag, and the release has a real speed.
  void drag(eng::Vec3 from, eng::Vec3 to, int frames) {
    input().pointerEvent(pixels(from), 0, true);
    tick();
    for (int f = 1; f <= frames; ++f) {
      input().pointerEvent(pixels(from + (to - from) * (static_cast<float>(f) / frames)));
      tick();
    }
    input().pointerEvent(pixels(to), 0, false);
    tick();
  }
  float y(ScrollingPlane* p) { return p->transform().position().y; }
};

TEST_F(ScrollingPlaneTest, AFlickEitherWayCoastsAndSpringsBackIntoItsRange) {
  ScrollingPlane* p = plane();
  drag({0, 0, 0}, {0, -0.5f, 0}, 5);
  EXPECT_LT(y(p), -0.3f) << "the plane follows the finger";
  run(3);
  EXPECT_NEAR(y(p), 0, 0.01f) << "pulled below its top, it springs back up";
  drag({0, 0, 0}, {0, 0.6f, 0}, 5);
  run(3);
  EXPECT_NEAR(y(p), 0, 0.01f) << "pushed past its bottom, it springs back down";
}

TEST_F(ScrollingPlaneTest, ATapReleasedInTheFrameOfItsPressLeavesThePlaneWhereItIs) {
  ScrollingPlane* p = plane();
  // Press and release land in the same frame: no game time between them.
  input().pointerEvent(pixels({0, 0.2f, 0}), 0, true);
  input().pointerEvent(pixels({0, 0.2f, 0}), 0, false);
  tick();
  run(1);
  EXPECT_TRUE(std::isfinite(y(p)));
  EXPECT_NEAR(y(p), 0, 1e-4);
  EXPECT_TRUE(std::isfinite(p->mousePosDiff));
}

TEST_F(ScrollingPlaneTest, AStoredScrollPositionIsEasedBackToAndZeroMeansNone) {
  for (const float stored : {0.3f, 0.0f}) {
    eng::Prefs::setFloat(pref_keys::kLastWorldSelectScrollYPos, stored);
    ScrollingPlane* p = plane();
    run(0.7f);
    EXPECT_NEAR(y(p), stored, 1e-3);
    eng::World::destroy(&p->object());
    // The bar is not a child of the plane, so it needs its own destroy before the next pass
    // creates another one.
    eng::World::destroy(p->bottomBar.get());
    tick();
  }
}

}  // namespace
}  // namespace starlane
