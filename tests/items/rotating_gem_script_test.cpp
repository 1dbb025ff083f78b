/*
 * Checks that the gem's z angle grows by a fixed step per tick, not per second: three ticks from 5
 * degrees must give 5 + 3 * 10.1 = 35.3 at three very different frame times.
 */
#include "items/rotating_gem_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace starlane::test {
namespace {

class RotatingGemScriptTest : public eng::test::EngineTest {};

TEST_F(RotatingGemScriptTest, TheGemTurnsByAFixedAngleEachFrameWhateverTheFrameTime) {
  emptyScene();
  for (float dt : {1.0f / 120, 1.0f / 60, 0.25f}) {
    SCOPED_TRACE(dt);
    eng::SceneObject* o = eng::World::createObject("Gem");
    o->transform().setLocalEulerAngles({0, 0, 5});
    o->addComponent<RotatingGemScript>();
    tick(3, dt);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 5 + 3 * 10.1f, 1e-4f);
    eng::World::destroy(o);
  }
}

}  // namespace
}  // namespace starlane::test
