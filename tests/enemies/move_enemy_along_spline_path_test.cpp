// The path mover: steady speed along the path, the messages at the end of an
// open path (once, or every frame it stays there), removal at the end, and a
// closed path that never ends.

#include "enemies/move_enemy_along_spline_path.h"

#include "enemy_level.h"
#include "engine/motion/path_driver.h"

namespace starlane::test {
namespace {

class SplinePathTest : public EnemyLevelTest {
 protected:
  struct Pathed {
    EnemyScript* enemy;
    eng::PathDriver* driver;
    MoveEnemyAlongSplinePath* mover;
    MessageProbe* probe;
  };
  // An enemy on a straight path 1 unit long, from (0, 0.5) to (-1, 0.5).
  Pathed pathed(SceneObject* parent = nullptr) {
    EnemyScript* enemy = makeEnemy({.position = {0, 0.5f, 0}, .parent = parent});
    auto* driver = enemy->object().addComponent<eng::PathDriver>();
    driver->points = {{0, 0.5f, 0}, {-1, 0.5f, 0}};
    auto* mover = enemy->object().addComponent<MoveEnemyAlongSplinePath>();
    mover->speed = 0.5f;
    auto* probe = enemy->object().addComponent<MessageProbe>();
    probe->watched = {"PathDone", "Second"};
    return {enemy, driver, mover, probe};
  }
};

TEST_F(SplinePathTest, MovesOnlyOnceActivatedAtItsSpeedAlongThePath) {
  Pathed p = pathed();
  run(0.5f);
  EXPECT_EQ(p.driver->distance(), 0) << "dormant until activated";
  p.mover->Activate();
  run(1);
  EXPECT_NEAR(p.driver->distance(), 0.5f, 0.01f);
  EXPECT_NEAR(p.enemy->transform().position().x, -0.5f, 0.01f);
  EXPECT_FALSE(p.mover->isDestinationReached);
}

TEST_F(SplinePathTest, AtTheEndTheMessagesGoOutOnceOrOnEveryFrameItStaysThere) {
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stops at the end" : "keeps going");
    Pathed p = pathed();
    p.mover->shouldStopOnDestinationReached = stop;
    p.mover->messagesToSend = {"PathDone", "Second"};
    p.mover->delayBeforeMessages = {0.5f};  // the second has no delay entry: none
    p.mover->Activate();
    tickUntil([&] { return p.mover->isDestinationReached; }, 200);
    ASSERT_TRUE(p.mover->isDestinationReached);
    const double reachedAt = eng::Time::time();
    tick(30);
    ASSERT_GE(p.probe->count("Second"), 1);
    EXPECT_NEAR(p.probe->received.front().time - reachedAt, 0, 0.02) << "a missing delay is no delay";
    run(1);
    EXPECT_EQ(p.probe->count("PathDone") == 1, stop);
    EXPECT_EQ(p.probe->count("Second") == 1, stop);
    if (!stop) {
      EXPECT_GT(p.probe->count("PathDone"), 50);
    }
    eng::World::destroy(&p.enemy->object());
    tick();
  }
}

TEST_F(SplinePathTest, TheEndOfThePathRemovesTheEnemyOnce) {
  SceneObject* group = eng::World::createObject("Group");
  auto* groupProbe = group->addComponent<MessageProbe>();
  Pathed p = pathed(group);
  p.mover->shouldDestroyAtEndOfPath = true;  // and does not stop: the end is seen every frame
  eng::Ref<SceneObject> object(&p.enemy->object());
  p.mover->Activate();
  tickUntil([&] { return !object; }, 300);
  EXPECT_FALSE(object) << "removed";
  EXPECT_EQ(groupProbe->count("ChildBecameInvisible"), 1);
}

TEST_F(SplinePathTest, AClosedPathNeverEnds) {
  Pathed p = pathed();
  p.driver->points = {{0, 0.5f, 0}, {-0.5f, 0.9f, 0}, {-1, 0.5f, 0}};
  p.driver->closedPath = true;
  p.driver->rebuild();
  p.mover->speed = 2;
  p.mover->messagesToSend = {"PathDone"};
  p.mover->Activate();
  run(5);
  EXPECT_FALSE(p.mover->isDestinationReached);
  EXPECT_EQ(p.probe->count("PathDone"), 0);
}

}  // namespace
}  // namespace starlane::test
