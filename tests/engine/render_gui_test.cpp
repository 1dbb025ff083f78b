// The immediate-mode interface: a button clicks when released over it after a press over it.

#include "engine/render/gui.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

class GuiTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    render->setGuiPointerSource([this] { return pointer; });
  }
  GuiPointer pointer;
};

class DebugBar : public Component {
  STARLANE_COMPONENT(DebugBar, Component)
 public:
  int clicks = 0;
  bool toggled = false;
  void onGui() override {
    Gui::box({0, 0, 200, 100}, "Debug");
    Gui::setNextControlName("Kill");
    if (Gui::button({10, 30, 80, 20}, "Kill all")) ++clicks;
    toggled = Gui::toggle({10, 60, 120, 20}, toggled, "God mode");
  }
};

TEST_F(GuiTest, ButtonsAndTogglesReactToPressAndReleaseOverThem) {
  auto* bar = World::createObject("Bar")->addComponent<DebugBar>();
  const Vec2 onButton{20, 40}, onToggle{20, 70}, outside{500, 500};
  struct Step {
    Vec2 at;
    bool held;
    int clicks;
    bool toggled;
  } steps[] = {
      {onButton, false, 0, false},  // hovering does nothing
      {onButton, true, 0, false},   // pressed
      {onButton, true, 0, false},   // held
      {onButton, false, 1, false},  // released over it: one click
      {onButton, false, 1, false},
      {outside, true, 1, false},    // pressed elsewhere...
      {onButton, false, 1, false},  // ...released over it: no click
      {onButton, true, 1, false},   // pressed over it...
      {outside, false, 1, false},   // ...released elsewhere: no click
      {onToggle, true, 1, false},
      {onToggle, false, 1, true},   // the toggle flips
      {onToggle, true, 1, true},
      {onToggle, false, 1, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    pointer = {s.at, s.held};
    tick();
    EXPECT_EQ(bar->clicks, s.clicks) << "step " << i;
    EXPECT_EQ(bar->toggled, s.toggled) << "step " << i;
    ++i;
  }
  EXPECT_EQ(render->gui().pressedControlName(), "");
  pointer = {onButton, true};
  tick();
  EXPECT_EQ(render->gui().pressedControlName(), "Kill");
  // Drawn over everything, from the top-left corner.
  DrawList f;
  render->buildFrame(f);
  ASSERT_FALSE(f.texts.empty());
  EXPECT_EQ(f.texts.back().text, "God mode");
}

}  // namespace
}  // namespace eng::test
