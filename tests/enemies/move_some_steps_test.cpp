// The swing of both stepping movers: half a leg out, then full legs back and
// forth about the start; with one step it turns on every step. The behaviour
// waits for its activation, the plain mover does not.

#include "enemies/move_some_steps.h"

#include "enemies/move_some_steps_behavior_script.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

using MoveSomeStepsTest = EnemyLevelTest;

TEST_F(MoveSomeStepsTest, BothMoversSwingEvenlyAboutTheirStart) {
  struct Case {
    int numOfSteps;
    int startsAt;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {4, 2, {1, 2, 1, 0, -1, -2, -1, 0, 1, 2}},
      {1, 0, {1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "numOfSteps " << c.numOfSteps);
    auto* plain = eng::World::createObject("Plain")->addComponent<MoveSomeSteps>();
    auto* behaviour = eng::World::createObject("Behaviour")->addComponent<MoveSomeStepsBehaviorScript>();
    plain->numOfSteps = behaviour->numOfSteps = c.numOfSteps;
    plain->onCreate();
    plain->speed = behaviour->speed = {0.01f, 0, 0};
    ASSERT_TRUE(behaviour->Activate());
    EXPECT_EQ(plain->currentStepNumber, c.startsAt);
    EXPECT_EQ(behaviour->currentStepNumber, c.startsAt);

    std::vector<int> plainXs, behaviourXs;
    for (std::size_t k = 0; k < c.xs.size(); ++k) {
      plain->onPhysicsStep();
      behaviour->onPhysicsStep();
      plainXs.push_back(static_cast<int>(std::lround(plain->transform().localPosition().x * 100)));
      behaviourXs.push_back(static_cast<int>(std::lround(behaviour->transform().localPosition().x * 100)));
    }
    EXPECT_EQ(plainXs, c.xs);
    EXPECT_EQ(behaviourXs, c.xs);
  }
}

TEST_F(MoveSomeStepsTest, TheBehaviourWaitsForItsActivationThePlainMoverDoesNot) {
  SceneObject* a = eng::World::createObject("A");
  a->addComponent<MoveSomeSteps>()->speed = {0, 0.01f, 0};
  SceneObject* b = eng::World::createObject("B");
  auto* behaviour = b->addComponent<MoveSomeStepsBehaviorScript>();
  behaviour->speed = {0, 0.01f, 0};
  run(0.1f);  // five physics steps: the first leg
  EXPECT_NEAR(a->transform().localPosition().y, 0.05f, 1e-5f);
  EXPECT_EQ(b->transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace starlane::test
