// The text variant of the health bar shows the bare number, or any text.

#include "items/health_text_bar.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "support/engine_fixture.h"

#include <cfenv>

namespace starlane::test {
namespace {

// Puts a HealthTextBar beside a "Label" child and checks the text it writes for numbers and for
// strings. SetUp() adds the component but runs no frame, so each test ticks once before it sets a
// value.
class HealthTextBarTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine());
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("BossHealth");
    text = eng::World::createObject("Label", o)->addComponent<eng::TextMesh>();
    // A text the component would not write itself, so the "0" after the first frame must come from
    // it.
    text->text = "???";
    bar = o->addComponent<HealthTextBar>();
  }
  eng::TextMesh* text = nullptr;
  HealthTextBar* bar = nullptr;
};

TEST_F(HealthTextBarTest, ItShowsZeroBeforeTheFirstFrameThenTheBareValue) {
  tick();
  EXPECT_EQ(text->text, "0");
  bar->SetValue(42);
  EXPECT_EQ(text->text, "42");
  EXPECT_EQ(bar->GetPercentValue(), 42);
  bar->SetValue("MAX");
  EXPECT_EQ(text->text, "MAX");
}

TEST_F(HealthTextBarTest, WithoutAFullValueItStillShowsTheNumber) {
  tick();
  // With a full value of 0 the percentage falls back to 0, while the label needs no division and
  // still shows 7.
  bar->SetDefaultValue(0);
  std::feclearexcept(FE_ALL_EXCEPT);
  bar->SetValue(7);
  EXPECT_EQ(text->text, "7");
  EXPECT_EQ(bar->GetPercentValue(), 0);
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID)) << "nothing was divided by zero";
}

}  // namespace
}  // namespace starlane::test
