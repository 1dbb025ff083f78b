// The looping strip: it slides at its speed and jumps back by whole periods,
// keeping its phase over a long run.

#include "effects/background_scroll_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <cmath>

namespace starlane {
namespace {

class BackgroundScrollScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("Clouds");
    o->transform().setLocalPosition({0, 0.4f, 2});
    strip = o->addComponent<BackgroundScrollScript>();
  }
  BackgroundScrollScript* strip = nullptr;
};

TEST_F(BackgroundScrollScriptTest, SlidesLeftAndStaysInPhaseAcrossJumps) {
  for (float seconds : {0.5f, 1.0f, 7.0f, 60.0f}) {
    emptyScene("Run");
    eng::SceneObject* o = eng::World::createObject("Clouds");
    o->transform().setLocalPosition({0, 0.4f, 2});
    o->addComponent<BackgroundScrollScript>();
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    tick(frames);
    const eng::Vec3 p = o->transform().localPosition();
    EXPECT_GT(p.x, -0.64f) << seconds;
    EXPECT_LE(p.x, 0) << seconds;
    // Where an unbroken slide would be, folded into one period.
    const double travelled = 0.48 * frames * static_cast<double>(kFrame);
    double phase = std::fmod(-p.x - travelled, 0.64);  // 0 when in step, up to float rounding
    if (phase < -0.32) phase += 0.64;
    if (phase > 0.32) phase -= 0.64;
    EXPECT_NEAR(phase, 0, 2e-3) << seconds;
    EXPECT_EQ(p.y, 0.4f);
    EXPECT_EQ(p.z, 2);
  }
}

TEST_F(BackgroundScrollScriptTest, APeriodOfZeroJumpsToTheStart) {
  strip->resetXPos = 0;
  tick(3);
  EXPECT_EQ(strip->transform().localPosition().x, 0);
}

}  // namespace
}  // namespace starlane
