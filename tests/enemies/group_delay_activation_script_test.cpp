// Group activation: the enemies below wake their group-woken behaviours one
// after another, and the chain stops when the group dies.

#include "enemies/group_delay_activation_script.h"

#include "enemies/move_enemy_along_spline_path.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

class GroupDelayActivationTest : public EnemyLevelTest {
 protected:
  // The two lists run in step: the same index in both means the same enemy.
  struct Column {
    GroupDelayActivationScript* group;
    std::vector<MoveEnemyAlongSplinePath*> movers;
    std::vector<MoveEnemyAlongSplinePath*> detectorMovers;
  };
  // Builds a parent with enemies 0.2 apart beneath it, each carrying two movers. The group
  // component goes on last, because the first test expects its enemies list to be full with no
  // tick in between.
  Column column(int members, float delay) {
    SceneObject* lead = eng::World::createObject("Column");
    Column c;
    for (int k = 0; k < members; ++k) {
      EnemyScript* e = makeEnemy({.position = {0.2f * static_cast<float>(k), 0, 0}, .parent = lead});
      c.movers.push_back(e->object().addComponent<MoveEnemyAlongSplinePath>());
      auto* own = e->object().addComponent<MoveEnemyAlongSplinePath>();
      // This flag is the only difference between an enemy's two movers, so a test can tell which
      // kind the group wakes.
      own->shouldAutoEnableOnVisible = true;
      c.detectorMovers.push_back(own);
    }
    c.group = lead->addComponent<GroupDelayActivationScript>();
    c.group->burstDelay = delay;
    return c;
  }
};

// With a delay of 0.5 the movers start at 0, 0.5 and 1.0 seconds, all inside the 1.2 that run.
TEST_F(GroupDelayActivationTest, WakesTheEnemiesInHierarchyOrderBurstDelayApart) {
  Column c = column(3, 0.5f);
  EXPECT_EQ(c.group->enemies.size(), 3u);
  EXPECT_FALSE(c.group->enabled());
  ASSERT_TRUE(c.group->Activate());
  const float t0 = eng::Time::time();
  run(1.2f);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(c.movers[k]->isActivated);
    EXPECT_NEAR(c.movers[k]->startTime - t0, 0.5f * static_cast<float>(k), 0.02f);
    EXPECT_FALSE(c.detectorMovers[k]->isActivated) << "left to the detector";
  }
}

// One tick wakes the first member before the group dies. The run then goes past 0.5 and 1.0, when
// the others would have been due.
TEST_F(GroupDelayActivationTest, AGroupThatDiesWakesNoMore) {
  Column c = column(3, 0.5f);
  c.group->Activate();
  tick();
  c.group->object().sendMessage("BehaviorOwnerDied");
  run(1.5f);
  EXPECT_TRUE(c.movers[0]->isActivated);
  EXPECT_FALSE(c.movers[1]->isActivated);
  EXPECT_FALSE(c.movers[2]->isActivated);
}

TEST_F(GroupDelayActivationTest, AMemberShotDownBeforeItsTurnIsSkippedWithoutAWait) {
  Column c = column(3, 0.5f);
  // The tick lets the removal take effect before the group starts. From here on movers[1] must not
  // be touched.
  eng::World::destroy(&c.movers[1]->object());
  tick();
  c.group->Activate();
  const float t0 = eng::Time::time();
  run(1);
  ASSERT_TRUE(c.movers[2]->isActivated);
  // The third member takes the second turn, at 0.5 seconds; waiting out the lost one would make it
  // 1.0.
  EXPECT_NEAR(c.movers[2]->startTime - t0, 0.5f, 0.02f);
}

}  // namespace
}  // namespace starlane::test
