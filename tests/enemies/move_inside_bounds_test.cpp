// Scenery scrolling round the background's box: out by one side, wholly
// past it, back in at the other.

#include "enemies/move_inside_bounds.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

using MoveInsideBoundsTest = EnemyLevelTest;

TEST_F(MoveInsideBoundsTest, WrapsRoundTheNamedBoundsBoxInTheDirectionOfTravel) {
  // A box 4 wide centred on x 1, under an object scaled 1.5: it spans -2..4.
  SceneObject* area = eng::World::createObject("GameBgrBounds");
  area->transform().setPosition({1, 0, 0});
  area->transform().setLocalScale({1.5f, 1, 1});
  auto* box = area->addComponent<eng::BoxCollider2D>();
  box->setSize({4, 2});
  box->setIsTrigger(true);

  struct Case {
    float speed;
    float start;
    float wrapsTo;
  };
  for (const Case& c : {Case{-0.05f, -1.8f, 4.0f}, Case{0.05f, 3.8f, -2.0f}}) {
    SCOPED_TRACE(c.speed);
    SceneObject* o = eng::World::createObject("Asteroid");
    o->transform().setPosition({c.start, 0.5f, 0});
    o->addComponent<MoveInsideBounds>()->speed = {c.speed, 0, 0};
    auto* mover = o->getComponent<MoveInsideBounds>();
    tick();
    ASSERT_EQ(mover->boundsCollider.get(), box);
    float previous = o->transform().position().x;
    bool wrapped = false;
    for (int step = 0; step < 40 && !wrapped; ++step) {
      mover->onPhysicsStep();
      const float x = o->transform().position().x;
      wrapped = (x - previous) * c.speed < 0;
      previous = x;
    }
    ASSERT_TRUE(wrapped);
    EXPECT_NEAR(previous, c.wrapsTo, 1e-4f) << "no renderer: the box edge itself";
    EXPECT_FLOAT_EQ(o->transform().position().y, 0.5f);
    eng::World::destroy(o);
  }
}

}  // namespace
}  // namespace starlane::test
