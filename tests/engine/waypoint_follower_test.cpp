// WaypointFollower: speed and order, leftover distance carried round
// corners, the end message, looping, enabled state and marker children.

#include "engine/motion/motion.h"
#include "engine/motion/waypoint_follower.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

#include <string>
#include <vector>

namespace eng::test {
namespace {

// Walks a WaypointFollower through simulated frames in an emptied scene and checks where it stands
// and how often it reports the end of its route. The follower shares its object with an
// EndCounter, whose message table lets "OnRouteDone" reach it by name. The fixture's counter
// pointer moves to the newest walker with each call of follower(), so a test that builds two
// walkers counts the ends of the second.
class EndCounter : public Component {
  STARLANE_COMPONENT(EndCounter, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int ends = 0;
  void OnRouteDone() { ++ends; }
};
STARLANE_MESSAGES(EndCounter, STARLANE_MSG(OnRouteDone))

class WaypointFollowerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    installMotion(engine());
    emptyScene();
  }
  WaypointFollower* follower(std::vector<Vec3> points, float speed) {
    SceneObject* o = World::createObject("walker");
    counter = o->addComponent<EndCounter>();
    auto* f = o->addComponent<WaypointFollower>();
    f->waypoints = std::move(points);
    f->speed = speed;
    f->endMessage = "OnRouteDone";
    return f;
  }
  EndCounter* counter = nullptr;
};

TEST_F(WaypointFollowerTest, WalksThePointsInOrderAtItsSpeedAndReportsTheEndOnce) {
  WaypointFollower* f = follower({{2, 0, 0}, {2, 2, 0}}, 2);
  // Half a second at speed 2 covers 1 of the 2 units of the first leg. The next full second makes
  // 3 units in all: 2 to the corner and 1 up the second leg.
  run(0.5f);
  expectNear(f->transform().position(), {1, 0, 0}, 1e-3f, "half way to the first");
  run(1.0f);
  expectNear(f->transform().position(), {2, 1, 0}, 1e-3f, "half way to the second");
  EXPECT_EQ(f->targetIndex(), 1u);
  run(0.5f + kFrame);  // a frame to spare for the rounding of 120 frame steps
  expectNear(f->transform().position(), {2, 2, 0}, 1e-5f, "at the end");
  EXPECT_TRUE(f->finished());
  // Another second past the end would expose a message that is sent again in later frames.
  run(1.0f);
  EXPECT_EQ(counter->ends, 1);
  expectNear(f->transform().position(), {2, 2, 0}, 1e-5f, "stays");
}

TEST_F(WaypointFollowerTest, LeftoverDistanceCarriesRoundCornersAndLapsLoop) {
  WaypointFollower* f = follower({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, 1);
  f->loop = true;
  tick(4, 0.3f);  // 1.2 units: round the first corner by 0.2
  expectNear(f->transform().position(), {1, 0.2f, 0}, 1e-5f);
  tick(8, 0.35f);  // 4.0 in all: one lap and back at the last point
  expectNear(f->transform().position(), {0, 0, 0}, 1e-4f);
  EXPECT_EQ(counter->ends, 1);
  EXPECT_FALSE(f->finished());
  // 4.0 more units make 8.0 in all, two laps of the unit square.
  tick(10, 0.4f);  // a second lap
  EXPECT_EQ(counter->ends, 2);
}

TEST_F(WaypointFollowerTest, MovesOnlyWhileEnabledAndInGameTime) {
  WaypointFollower* f = follower({{10, 0, 0}}, 1);
  f->setEnabled(false);
  run(1.0f);
  expectNear(f->transform().position(), {0, 0, 0}, 0, "disabled");
  f->setEnabled(true);
  Time::setTimeScale(0);
  run(1.0f);
  expectNear(f->transform().position(), {0, 0, 0}, 0, "time scale 0");
  // The time scale is global, so it has to go back to 1 before the walker can move again.
  Time::setTimeScale(1);
  run(1.0f);
  EXPECT_GT(f->transform().position().x, 0.9f);
}

TEST_F(WaypointFollowerTest, MarkerChildrenAreReadOnceSoTheyMayRideAlong) {
  WaypointFollower* f = follower({{99, 99, 0}}, 1);  // the markers win over the list
  // The markers hang below the walker itself and move with it. Read anew in each frame, they would
  // keep running ahead and never be reached.
  SceneObject* markers = World::createObject("markers", &f->object());
  World::createObject("a", markers)->transform().setLocalPosition({1, 0, 0});
  World::createObject("b", markers)->transform().setLocalPosition({1, 1, 0});
  f->waypointParent = markers;
  run(2.5f);
  expectNear(f->transform().position(), {1, 1, 0}, 1e-5f);
  EXPECT_TRUE(f->finished());
  ASSERT_EQ(f->route().size(), 2u);
  // The stored point is still (1, 1, 0), although marker "b" has meanwhile ridden along to (2, 2,
  // 0).
  expectNear(f->route()[1], {1, 1, 0}, 1e-6f);
}

TEST_F(WaypointFollowerTest, NoWaypointsStaysPutAndCoincidentPointsDoNotSpin) {
  LogCapture log;
  WaypointFollower* idle = follower({}, 5);
  run(0.5f);
  expectNear(idle->transform().position(), {0, 0, 0}, 0);
  EXPECT_TRUE(log.contains("no waypoints"));

  // Both points lie where the walker starts, so a lap uses up no distance. Without a limit per
  // frame the loop would never run out of distance to spend.
  WaypointFollower* f = follower({{0, 0, 0}, {0, 0, 0}}, 5);
  f->loop = true;
  tick(3);
  EXPECT_EQ(counter->ends, 3);  // one lap a frame at most
}

}  // namespace
}  // namespace eng::test
