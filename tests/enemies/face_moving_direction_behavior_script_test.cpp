// Facing the way of travel, far from the world's origin, and keeping the
// angle while standing still.

#include "enemies/face_moving_direction_behavior_script.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

using FaceMovingDirectionTest = EnemyLevelTest;

TEST_F(FaceMovingDirectionTest, PointsItsXAxisTheWayItMovedWithoutActivation) {
  struct Case {
    Vec3 step;
    float degrees;
  };
  const Case cases[] = {{{-0.02f, 0, 0}, 180}, {{0, 0.02f, 0}, 90}, {{0.02f, -0.02f, 0}, -45},
                        {{0.01f, 0, 0}, 0}};
  SceneObject* o = eng::World::createObject("Dart");
  o->transform().setPosition({7, 3, 0});  // an angle towards the origin would be far off
  o->addComponent<FaceMovingDirectionBehaviorScript>();
  tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step.x << ", " << c.step.y);
    o->transform().setPosition(o->transform().position() + c.step);
    tick();
    EXPECT_NEAR(o->transform().eulerAngles().z, c.degrees, 0.01f);
    tick(5);  // standing still
    EXPECT_NEAR(o->transform().eulerAngles().z, c.degrees, 0.01f);
  }
}

}  // namespace
}  // namespace starlane::test
