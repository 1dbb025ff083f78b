// The pathed enemy: its waypoint follower waits for it to wake.

#include "enemies/enemy_pathed_script.h"

#include "enemy_level.h"
#include "engine/motion/waypoint_follower.h"

namespace starlane::test {
namespace {

using PathedTest = EnemyLevelTest;

TEST_F(PathedTest, TheFollowerFliesItOnlyOnceItWakes) {
  auto o = std::make_unique<SceneObject>("Pathed");
  auto* follower = o->addComponent<eng::WaypointFollower>();
  follower->waypoints = {{0, 0.5f, 0}, {0, -0.5f, 0}};
  follower->speed = 1;
  o->addComponent<EnemyPathedScript>()->hp = 3;
  // The template is complete before it is instantiated, and the checks look at the live copy. It
  // starts half a unit to the right of the first waypoint, so any movement while asleep would
  // show.
  auto* e = eng::World::instantiate(*o, Vec3(0.5f, 0.5f, 0))->getComponent<EnemyPathedScript>();
  ASSERT_TRUE(e->waypointMover);
  run(1);
  EXPECT_EQ(e->transform().position(), Vec3(0.5f, 0.5f, 0));
  e->Activate();
  run(1);
  // Both waypoints have x 0, so this says the first was reached without fixing how far down the
  // enemy has already come.
  EXPECT_NEAR(e->transform().position().x, 0, 1e-4f) << "at the first point";
  run(1);
  EXPECT_NEAR(e->transform().position().y, -0.5f, 0.02f);
}

}  // namespace
}  // namespace starlane::test
