// The controls page: rebinding by pressing a key, refusals on the page, the choice in play at
// once, in the save, and still there after a restart.

#include "ui/controls_page.h"

#include "player/touch_input_mode.h"
#include "progress/pref_keys.h"
#include "ui/flight_controls_text.h"

#include "engine/core/accessibility.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {
using eng::Key;

// Sends key events to a controls page and checks what the page shows, what play then reads and
// what the prefs keep. The fixture holds one page in an emptied scene. A test calls beginRebind()
// to choose the action and the key to replace, then gives the new key through tap(), which goes
// through the live input, or through page->press(), which hands it straight to the page. After a
// restart, makePage() builds a fresh page that has to show the stored choice.
class ControlsPageTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    page = makePage();
  }
  ControlsPage* makePage() {
    // Clears the scene first, so that an earlier page does not hear the same keys. A pointer from
    // an earlier call must not be used afterwards.
    emptyScene();
    ControlsPage* p = eng::World::createObject("Controls")->addComponent<ControlsPage>();
    tick();
    return p;
  }
  // A key pressed and released by the player, a frame each.
  void tap(Key key) {
    eng::inputSystem()->liveInput().keyEvent(key, true);
    tick();
    eng::inputSystem()->liveInput().keyEvent(key, false);
    tick();
  }
  ControlsPage* page = nullptr;
};

TEST_F(ControlsPageTest, ListsEveryActionWithItsKeysAndPadButtons) {
  std::vector<std::string> labels;
  for (const eng::ControlAction& a : page->controls().actions()) labels.push_back(a.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Move up", "Move down", "Move left", "Move right", "Fire",
                                               "Second fire", "Pause", "Back"}));
  // Keys come in slot order with commas between them, then a slash and the pad buttons.
  EXPECT_EQ(page->keysText("fire"), "Space, Left ctrl, Z / pad A");
  EXPECT_EQ(page->keysText("left"), "Left, A / pad D-pad left");
}

TEST_F(ControlsPageTest, PressingAKeyRebindsFireInPlayAndInTheSave) {
  // The second argument is the key to replace. Fire starts with Space, Left ctrl, Z, so F takes
  // the middle place and is not added at the end.
  page->beginRebind("fire", Key::LeftCtrl);
  tap(Key::X);  // Second fire's: refused, and the page still waits
  EXPECT_EQ(page->message(), "X is already used by Second fire.");
  EXPECT_TRUE(page->listening());
  tap(Key::F);
  EXPECT_FALSE(page->listening());
  EXPECT_EQ(page->keysText("fire"), "Space, F, Z / pad A");

  eng::inputSystem()->liveInput().keyEvent(Key::F, true);
  tick();
  EXPECT_TRUE(eng::Input::getButton("Fire1"));
  // F goes up in the same frame as Left ctrl goes down, so F cannot be what holds Fire1 when the
  // old key is checked.
  eng::inputSystem()->liveInput().keyEvent(Key::F, false);
  eng::inputSystem()->liveInput().keyEvent(Key::LeftCtrl, true);
  tick();
  EXPECT_FALSE(eng::Input::getButton("Fire1")) << "the replaced key still fires";

  restart(true);
  // Read before a new page is made, which shows that the restart itself applies the save. Index 1
  // is the slot Left ctrl had.
  EXPECT_EQ(eng::inputSystem()->state().bindings().button("Fire1")->keys.at(1), Key::F);
  EXPECT_EQ(makePage()->keysText("fire"), "Space, F, Z / pad A");
}

TEST_F(ControlsPageTest, EscapeKeepsTheKeyAndResetBringsBackTheDefaults) {
  page->beginRebind("fire2", Key::X);
  // Escape is bound to Back, yet while the page listens it cancels the rebind and is not refused
  // as a key in use.
  tap(Key::Escape);
  EXPECT_FALSE(page->listening());
  EXPECT_EQ(page->keysText("fire2"), "X, Left alt / pad X, pad Y");
  EXPECT_EQ(page->keysText("back"), "Escape / pad B");

  // Key::None names no key to replace. The step only has to store a change, so that the reset has
  // something to remove.
  page->beginRebind("pause", Key::None);
  tap(Key::Q);
  EXPECT_NE(engine().prefs().getString(eng::ControlBindings::kPrefKey), "");
  page->resetToDefaults();
  EXPECT_EQ(page->controls().bindings(), page->controls().defaults());
  // The reset deletes the stored entry and does not write the defaults in its place.
  EXPECT_FALSE(engine().prefs().hasKey(eng::ControlBindings::kPrefKey));
}

TEST_F(ControlsPageTest, HudTextSizeStepsThroughItsSizesAndIsStored) {
  std::vector<float> sizes;
  // Five steps go once round the four sizes and one further, so the wrap from 2.0 to 1.0 is
  // covered. Reading the prefs in each round shows that every step is stored at once.
  for (int i = 0; i < 5; ++i) {
    page->nextHudTextSize();
    sizes.push_back(engine().prefs().getFloat(eng::Accessibility::kHudTextScaleKey));
  }
  EXPECT_EQ(sizes, (std::vector<float>{1.25f, 1.5f, 2.0f, 1.0f, 1.25f}));
}

// The last row: how a level takes touches. Up from the first row wraps to it, Return steps it.
TEST_F(ControlsPageTest, TheTouchRowStepsThroughAutoPointerAndPadAndIsStored) {
  tap(Key::Up);
  std::vector<TouchInputMode::Choice> seen;
  std::vector<std::string> texts;
  for (int i = 0; i < 3; ++i) {
    tap(Key::Return);
    seen.push_back(TouchInputMode::choice());
    texts.push_back(ControlsPage::touchControlsText());
  }
  using C = TouchInputMode::Choice;
  EXPECT_EQ(seen, (std::vector<C>{C::FollowPointer, C::OnScreenPad, C::Auto}));
  EXPECT_EQ(texts.back(), "Touch: auto (the pad after a touch)");
  EXPECT_NE(texts[0], texts[1]);
  // The fourth step starts the circle again at FollowPointer, which is stored as 1.
  tap(Key::Return);
  EXPECT_EQ(engine().prefs().getInt(pref_keys::kTouchControls), 1);
}

// The first flight's page names the player's keys, not the shipped ones.
TEST_F(ControlsPageTest, TheFirstFlightPageNamesTheKeysThePlayerBound) {
  EXPECT_EQ(FlightControlsText::KeyLines(page->controls()),
            "ARROWS, WASD OR STICK  move the ship\n"
            "SPACE, LEFT CTRL, Z OR PAD A  fire\n"
            "P, MENU OR PAD START  pause      ESC  options");
  struct Case {
    const char* action;
    Key replaced, key;
    const char* move;
  };
  // Each case rebinds on top of the ones before it.
  for (const Case c : {Case{"up", Key::Up, Key::I, "WASD, I LEFT DOWN RIGHT OR STICK"},
                       Case{"left", Key::Left, Key::J, "WASD, I J DOWN RIGHT OR STICK"},
                       Case{"up", Key::W, Key::Y, "I J DOWN RIGHT OR STICK"}}) {
    page->beginRebind(c.action, c.replaced);
    // Stops the test on a refusal, because the later cases build on this binding.
    ASSERT_TRUE(page->press(c.key)) << page->message();
    EXPECT_EQ(FlightControlsText::MoveKeys(page->controls()), c.move);
  }
  page->beginRebind("fire", Key::LeftCtrl);
  ASSERT_TRUE(page->press(Key::F)) << page->message();
  // Looks only for the fire part, since the cases above have already changed the movement line.
  EXPECT_NE(FlightControlsText::KeyLines(page->controls()).find("SPACE, F, Z OR PAD A  fire"), std::string::npos);
}

}  // namespace
}  // namespace starlane
