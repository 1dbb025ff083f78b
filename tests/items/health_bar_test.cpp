// The health bar: its width and colour follow the value, its text shows the
// percentage, and a bar without a full value shows 0.

#include "items/health_bar.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "support/engine_fixture.h"

#include <cfenv>
#include <cmath>

namespace starlane::test {
namespace {

using eng::Color;
using eng::SceneObject;

// Builds a HealthBar on an empty scene, feeds it values and reads the result back from the scene:
// the label's text, the bar's x scale and its material's "_Color". makeBar() creates the child
// objects before it adds the component, then runs one frame, so a test starts with a bar that has
// found its parts. The width() and colour() helpers need the "Bar" child and can't be used after
// makeBar(false).
class HealthBarTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine());
    emptyScene();
  }
  // A bar twice as wide as its sprite, with a percentage label.
  HealthBar* makeBar(bool withBar = true) {
    SceneObject* o = eng::World::createObject("HealthBar");
    if (withBar) {
      SceneObject* b = eng::World::createObject("Bar", o);
      b->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("health_bar_fill");
      // This x scale is the full width. The component keeps it in scalingFactor, so 50% of it
      // gives a width of 1.0.
      b->transform().setLocalScale({2, 1, 1});
    }
    eng::World::createObject("Label", o)->addComponent<eng::TextMesh>();
    auto* bar = o->addComponent<HealthBar>();
    tick();
    return bar;
  }
  static std::string label(const HealthBar& bar) { return bar.object().findChild("Label")->getComponent<eng::TextMesh>()->text; }
  static float width(const HealthBar& bar) { return bar.object().findChild("Bar")->transform().localScale().x; }
  static Color colour(const HealthBar& bar) { return bar.bar->material().getColor("_Color"); }
  static void expectColour(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
  }
};

TEST_F(HealthBarTest, TheBarFollowsTheValueFromGreenThroughYellowToRed) {
  HealthBar* bar = makeBar();
  EXPECT_EQ(bar->scalingFactor, (eng::Vec3{2, 1, 1}));
  struct Case {
    int value;
    const char* text;
    float width;
    Color colour;
  };
  // The width is 2 x value / 100. From 100 down to 50 red rises to 1, so 75 gives 0.5; below 50
  // green falls, so 25 gives 0.5. At -10 the text shows the number as given, while width and
  // colour stop at those of 0.
  const Case cases[] = {
      {100, "100%", 2.0f, {0, 1, 0, 1}}, {75, "75%", 1.5f, {0.5f, 1, 0, 1}}, {50, "50%", 1.0f, {1, 1, 0, 1}},
      {25, "25%", 0.5f, {1, 0.5f, 0, 1}}, {0, "0%", 0.0f, {1, 0, 0, 1}},   {-10, "-10%", 0.0f, {1, 0, 0, 1}},
  };
  // The cases share one bar and run in order. The negative one has to stay last, because the check
  // after the loop reads the value it leaves.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    bar->SetValue(c.value);
    EXPECT_EQ(label(*bar), c.text);
    EXPECT_NEAR(width(*bar), c.width, 1e-5f);
    expectColour(colour(*bar), c.colour);
  }
  EXPECT_EQ(bar->value, 0) << "a negative value is kept as 0";
}

TEST_F(HealthBarTest, TheSameValueAgainRedrawsTheBarButNotTheText) {
  HealthBar* bar = makeBar();
  bar->SetValue(50);
  bar->SetDefaultValue(200);
  EXPECT_EQ(bar->GetDefaultValue(), 200);
  // 50 of 200 is 25%, so the width becomes 2 x 0.25 = 0.5. The label keeps "50%" because the value
  // itself did not change.
  bar->SetValue(50);
  EXPECT_EQ(label(*bar), "50%");
  EXPECT_NEAR(width(*bar), 0.5f, 1e-5f);
  EXPECT_EQ(bar->GetPercentValue(), 25);
}

TEST_F(HealthBarTest, ABarWithoutAFullValueShowsZeroInsteadOfDividing) {
  HealthBar* bar = makeBar();
  // 40 of 100 sets the width to 2 x 0.4 = 0.8, which is the width expected to remain at the end.
  bar->SetValue(40);
  bar->SetDefaultValue(0);
  // Floating-point exception flags stay set until cleared, so older ones must go before the call
  // under test.
  std::feclearexcept(FE_ALL_EXCEPT);
  bar->SetValue(30);
  EXPECT_EQ(label(*bar), "0%");
  EXPECT_EQ(bar->GetPercentValue(), 0);
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID)) << "nothing was divided by zero";
  EXPECT_NEAR(width(*bar), 0.8f, 1e-5f) << "the bar keeps its last width";
  EXPECT_TRUE(std::isfinite(colour(*bar).r));
}

TEST_F(HealthBarTest, WithoutABarOnlyTheTextFollows) {
  HealthBar* bar = makeBar(false);
  EXPECT_EQ(bar->scalingFactor, (eng::Vec3{1, 1, 1}));
  bar->SetValue(60);
  EXPECT_EQ(label(*bar), "60%");
  EXPECT_EQ(bar->GetPercentValue(), 60);
}

}  // namespace
}  // namespace starlane::test
