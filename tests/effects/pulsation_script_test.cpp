// The pulse on a headless object: the wait before each grow, the grow to the
// target scale, the shrink back, and the next pulse.

#include "effects/pulsation_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

class PulsationScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("Planet");
    o->transform().setLocalScale({0.8f, 0.8f, 3});
    pulse = o->addComponent<PulsationScript>();
    pulse->delayTime = 0.5f;
    pulse->speed = 0.25f;
    pulse->targetScale = {1.2f, 1.6f, 9};
  }
  eng::Vec3 scale() const { return pulse->transform().localScale(); }

  PulsationScript* pulse = nullptr;
};

TEST_F(PulsationScriptTest, WaitsGrowsShrinksAndPulsesAgain) {
  // Frames of 1/60 s: the grow runs from 0.5 s to 0.75 s, the shrink to 1 s, and the
  // next wait starts with the shrink, so the next grow reaches the target at 1.48 s.
  tick(28);
  EXPECT_EQ(scale(), (eng::Vec3{0.8f, 0.8f, 3})) << "nothing moves during the first wait";
  EXPECT_EQ(pulse->originalScale, (eng::Vec3{0.8f, 0.8f, 3}));
  tick(17);  // 0.75 s
  EXPECT_NEAR(scale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(scale().y, 1.6f, 1e-3f);
  EXPECT_EQ(scale().z, 3) << "only x and y pulse";
  tick(16);  // 1.02 s
  EXPECT_NEAR(scale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(scale().y, 0.8f, 1e-4f);
  tick(12);  // 1.22 s
  EXPECT_NEAR(scale().x, 0.8f, 1e-4f);
  tick(16);  // 1.48 s
  EXPECT_NEAR(scale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(scale().y, 1.6f, 1e-3f);
}

TEST_F(PulsationScriptTest, ADelayShorterThanTheShrinkCutsTheShrinkShort) {
  pulse->delayTime = 0.1f;
  pulse->speed = 0.5f;
  run(0.62f);  // grown at 0.6 s; shrinking from 0.6, the next grow starts at 0.7
  run(0.12f);
  const float low = scale().x;
  EXPECT_GT(low, 0.8f) << "the shrink never got back down";
  run(0.3f);
  EXPECT_GT(scale().x, low) << "the newer grow is in charge";
}

}  // namespace
}  // namespace starlane
