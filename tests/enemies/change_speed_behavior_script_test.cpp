// Speed changes along a path: the path speed eases to each node's speed over
// its time, a column can count from its leader's start, and a list with no
// nodes changes nothing.

#include "enemies/change_speed_behavior_script.h"

#include "enemies/move_enemy_along_spline_path.h"
#include "enemy_level.h"
#include "enemies/enemy_components.h"
#include "engine/core/scene_file.h"
#include "engine/motion/path_driver.h"

namespace starlane::test {
namespace {

// Checks how a list of speed nodes drives the speed field of the path mover on the same object.
// The helper builds an enemy with a path, a mover at speed 1 and the speed changer, and leaves
// both behaviours for the test to activate. Nodes are filled in before the changer is activated,
// because activation may shorten the first node's time. The last test builds the component from
// scene text instead.
class ChangeSpeedTest : public EnemyLevelTest {
 protected:
  struct Setup {
    MoveEnemyAlongSplinePath* mover;
    ChangeSpeedBehaviorScript* change;
  };
  Setup onPath(SceneObject* parent = nullptr) {
    EnemyScript* enemy = makeEnemy({.position = {0, 0, 0}, .parent = parent});
    enemy->shouldDestroyWhenBecomingInvisible = false;  // the path runs far out of view
    // The path is 50 units long, so at these speeds no run comes near its end and the speed is
    // changed by the nodes alone.
    enemy->object().addComponent<eng::PathDriver>()->points = {{0, 0, 0}, {-50, 0, 0}};
    auto* mover = enemy->object().addComponent<MoveEnemyAlongSplinePath>();
    mover->speed = 1;
    auto* change = enemy->object().addComponent<ChangeSpeedBehaviorScript>();
    return {mover, change};
  }
};

TEST_F(ChangeSpeedTest, ThePathSpeedEasesThroughTheNodesInTurn) {
  Setup s = onPath();
  s.change->nodes = {{.speed = 3, .time = 1}, {.speed = 0.5f, .time = 2}};
  // The first node starts from the mover's own speed of 1, and the second from the 3 that the
  // first one reached.
  s.mover->Activate();
  s.change->Activate();
  run(0.5f);
  // Ease-out: three quarters of the way at half time.
  EXPECT_NEAR(s.mover->speed, 1 + 2 * 0.75f, 0.1f);
  run(0.45f);
  EXPECT_NEAR(s.mover->speed, 3, 0.05f);
  // The runs add up to 3.25 seconds, past the 1 + 2 seconds of both nodes. The index then stands
  // at 2, one past the last node.
  run(2.3f);
  EXPECT_FLOAT_EQ(s.mover->speed, 0.5f);
  EXPECT_EQ(s.change->currentNodeIndex, 2);
}

TEST_F(ChangeSpeedTest, AColumnMemberCountsFromItsLeadersStart) {
  SceneObject* column = eng::World::createObject("Column");
  auto* lead = column->addComponent<MoveEnemyAlongSplinePath>();
  lead->Activate();
  // The leader is 0.4 seconds under way before the member exists. That offset comes off the first
  // node: 1 - 0.4 leaves 0.6 seconds, which the later run of 0.7 covers.
  run(0.4f);
  Setup s = onPath(column);
  s.change->shouldFollowParentStartTime = true;
  s.change->nodes = {{.speed = 3, .time = 1}};
  // Only the changer is activated. The mover still sleeps, yet its speed field is written all the
  // same.
  s.change->Activate();
  EXPECT_NEAR(s.change->timeOffset, 0.4f, 0.02f);
  EXPECT_NEAR(s.change->nodes.front().time, 0.6f, 0.02f);
  run(0.7f);
  EXPECT_FLOAT_EQ(s.mover->speed, 3) << "reached when the leader's schedule says";
}

TEST_F(ChangeSpeedTest, WithNoNodesTheSpeedStaysAsSet) {
  Setup s = onPath();
  s.mover->speed = 2;
  s.mover->Activate();
  // An empty list is no failure: activation still succeeds, and the speed must stay at 2 for the
  // whole second.
  ASSERT_TRUE(s.change->Activate());
  run(1);
  EXPECT_FLOAT_EQ(s.mover->speed, 2);
}

TEST_F(ChangeSpeedTest, NodesLoadFromSceneFiles) {
  registerEnemyComponents(engine().registry());
  // The second node leaves out its time, which must then load as 0.
  const char* text = R"({"name": "E", "components": [{"type": "ChangeSpeedBehaviorScript",
      "nodes": [{"speed": 2, "time": 0.5}, {"speed": 0}]}]})";
  std::vector<std::string> errors;
  auto built = eng::SceneFile::buildObject(nlohmann::json::parse(text), "test.json", engine(), &errors);
  ASSERT_TRUE(built);
  EXPECT_TRUE(errors.empty());
  const auto* change = built->getComponent<ChangeSpeedBehaviorScript>();
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->nodes.size(), 2u);
  EXPECT_FLOAT_EQ(change->nodes[0].speed, 2);
  EXPECT_FLOAT_EQ(change->nodes[0].time, 0.5f);
  EXPECT_FLOAT_EQ(change->nodes[1].time, 0);

  // The same list collects the errors of the second build, so it is emptied to make the first
  // entry the one about the unknown key.
  errors.clear();
  const char* typo = R"({"name": "E", "components": [{"type": "ChangeSpeedBehaviorScript",
      "nodes": [{"speed": 2, "pace": 1}]}]})";
  eng::SceneFile::buildObject(nlohmann::json::parse(typo), "test.json", engine(), &errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("pace"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace starlane::test
