// Buttons and the focus: what a tap, the arrow keys, the pad and Return do,
// and that the two input worlds hand over to each other.

#include "ads/ads_controller.h"
#include "engine/core/time.h"
#include "ui/button_controller.h"
#include "ui/generic_dialog_controller.h"
#include "ui/i_button_handler.h"
#include "ui/info_button.h"
#include "ui/rubber_button.h"
#include "ui/util.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace starlane::test {
namespace {

using Names = std::vector<std::string>;

// Drives three buttons in a row with simulated pointer, key and stick input and checks which
// clicks reach a recording screen. SetUp puts the recorder and the focus controller on one screen
// object, links the buttons as neighbours and lets a frame pass, after which A has the focus. The
// tests send input and then let time run, because clicks, pressed looks and key repeats depend on
// it. Pointer and keys share the static Util::isTouchDetected: a click sets it and the arrow keys
// clear it. Later tests add a dialog, an ad flag, a rubber button or a handler of their own.
class ButtonsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screenObject = eng::World::createObject("ScreenController");
    // Three buttons in a row; left and right are each other's neighbours.
    a = button("A", {-0.6f, 0, 0}, screenObject);
    b = button("B", {0, 0, 0}, screenObject);
    c = button("C", {0.6f, 0, 0}, screenObject);
    // The links are set by hand in both directions. A gets no left neighbour and C no right one,
    // which is what the test at the edge relies on.
    a->tabbingRight = {b};
    b->tabbingLeft = {a};
    b->tabbingRight = {c};
    c->tabbingLeft = {b};
    screen = screenObject->addComponent<RecordingScreen>();
    focus = screenObject->addComponent<ButtonController>();
    eng::World::createObject("Util")->addComponent<Util>();
    // One frame passes before a test sends input, so the focus has already settled on A.
    tick();
  }
  // False for a button without a highlighter, so a true result shows both that it has one and that
  // it is active.
  bool lit(GenericButton* g) { return g->highlighter && g->highlighter->activeSelf(); }

  eng::SceneObject* screenObject = nullptr;
  RecordingScreen* screen = nullptr;
  ButtonController* focus = nullptr;
  GenericButton *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ButtonsTest, ATapShorterThanTheClickDelayStillClicksOnce) {
  press(b->transform().position());
  EXPECT_TRUE(screen->clicks.empty()) << "the click comes 0.05 s after the press";
  EXPECT_TRUE(b->downStateLayer->activeSelf());
  release(b->transform().position());
  // The pointer is already up, so the click has to come from the press once its 0.05 s are over. A
  // single name in the list shows that the release adds no second click.
  run(0.1f);
  EXPECT_EQ(screen->clicks, Names{"B"});
  run(0.2f);
  EXPECT_FALSE(b->downStateLayer->activeSelf());
  EXPECT_TRUE(Util::isTouchDetected) << "a click hands the screens to the pointer";
}

TEST_F(ButtonsTest, WithTheClockStoppedAPressClicksAtOnceAndTheDownStateStillGoes) {
  // At scale 0 no game time passes, so a delay counted in it would never end. That is why the
  // click is expected straight after press(), with no run() between.
  eng::Time::setTimeScale(0);
  press(b->transform().position());
  EXPECT_EQ(screen->clicks, Names{"B"});
  release(b->transform().position());
  EXPECT_FALSE(b->downStateLayer->activeSelf());
}

TEST_F(ButtonsTest, ArrowsMoveTheFocusAndReturnOrPadAActivatesIt) {
  ASSERT_EQ(focus->activeButton.get(), a) << "the first registered button has the focus";
  EXPECT_TRUE(lit(a));
  key("right");
  EXPECT_EQ(focus->activeButton.get(), b);
  EXPECT_TRUE(lit(b));
  EXPECT_FALSE(lit(a));
  // The steps are 0.25 s apart, longer than the 0.2 s repeat gate, so that no key falls inside the
  // gate of the one before it.
  run(0.25f);
  key("return");
  run(0.25f);
  key("joystick button 0");
  EXPECT_EQ(screen->clicks, (Names{"B", "B"}));
  // At the edge the focus stays where it is, and stays visible.
  run(0.25f);
  // The first press goes from B to A. The second finds no neighbour to the left of A and must
  // change nothing.
  key("left");
  run(0.25f);
  key("left");
  EXPECT_EQ(focus->activeButton.get(), a);
  EXPECT_TRUE(lit(a));
}

TEST_F(ButtonsTest, AHeldStickMovesOncePerFifthOfASecondAndADiagonalOnlyAlongItsLargerPart) {
  input().padAxisEvent("leftx", 1);
  input().padAxisEvent("lefty", 0.3f);  // mostly right
  tick();
  EXPECT_EQ(focus->activeButton.get(), b);
  tick(6);  // 0.1 s: still held, within the repeat gate
  EXPECT_EQ(focus->activeButton.get(), b);
  // With the six frames before it this makes 0.25 s since the first move, past the 0.2 s gate, so
  // the stick that is still held moves the focus once more, from B to C.
  run(0.15f);
  EXPECT_EQ(focus->activeButton.get(), c);
}

TEST_F(ButtonsTest, ReturnNeverActivatesAHiddenOrDisabledButton) {
  key("right");
  // B is hidden while it holds the focus, so Return does have a target, whose state must be
  // checked when the key is pressed.
  b->object().setActive(false);
  run(0.25f);
  key("return");
  EXPECT_TRUE(screen->clicks.empty()) << "the focused button is hidden";
  // Shown again first, so that only the disabled state can hold back the next click.
  b->object().setActive(true);
  b->Enable(false);
  run(0.25f);
  key("return");
  EXPECT_TRUE(screen->clicks.empty()) << "the focused button is disabled";
}

TEST_F(ButtonsTest, AfterAClickTheArrowKeysBringTheFocusBack) {
  tap(c->transform().position());
  run(0.1f);
  ASSERT_TRUE(Util::isTouchDetected);
  tick();
  key("return");
  EXPECT_EQ(screen->clicks, Names{"C"}) << "Return is not read while the pointer rules";
  run(0.25f);
  // The first arrow takes control back from the pointer, and the second arrives with the flag
  // already off. The test fixes only that some button is then focused and lit, not which one.
  key("left");
  run(0.25f);
  EXPECT_FALSE(Util::isTouchDetected);
  key("left");
  EXPECT_NE(focus->activeButton.get(), nullptr);
  EXPECT_TRUE(lit(focus->activeButton.get()));
}

// A dialog of its own screen, shown above the row of buttons.
class FocusDialog : public GenericDialogController {
  STARLANE_COMPONENT(FocusDialog, GenericDialogController)
};

TEST_F(ButtonsTest, AVisibleDialogHoldsTheKeysUntilItIsDestroyed) {
  eng::SceneObject* d = eng::World::createObject("Dialog");
  d->addComponent<ButtonController>();  // so Return does not simply close it
  auto* dialog = d->addComponent<FocusDialog>();
  tick();
  dialog->Show(true, false);
  ASSERT_TRUE(GenericDialogController::isDialogVisible);
  // Without the dialog this key would move the focus to B, so A keeping it shows that the screen
  // did not hear the key.
  key("right");
  run(0.25f);
  key("return");
  EXPECT_EQ(focus->activeButton.get(), a) << "keys do not reach the screen under a dialog";
  EXPECT_TRUE(screen->clicks.empty());

  // Destroyed while still shown and without Show(false), so the visible record has to be cleared
  // by the destruction itself. Otherwise the screen below would stay deaf to keys.
  eng::World::destroy(d);
  tick();
  EXPECT_FALSE(GenericDialogController::isDialogVisible) << "a destroyed dialog still counts as visible";
  run(0.25f);
  key("right");
  EXPECT_EQ(focus->activeButton.get(), b);
}

class Squeezed : public RubberButton {
  STARLANE_COMPONENT(Squeezed, RubberButton)
 public:
  int actions = 0;
  // Replaces the base method without calling it, so the test can count finished squeezes apart
  // from the clicks the screen hears.
  void DoneZoomOut() override { ++actions; }
};

TEST_F(ButtonsTest, WhileAFullScreenAdIsUpTapsAndKeysMeantForItReachNoButton) {
  AdsController::isAdVisible = true;
  press(b->transform().position());
  release(b->transform().position());
  run(0.25f);
  key("return");
  // Long enough for a delayed click to arrive while the flag is still set. The single B at the end
  // then comes from the second press alone.
  run(0.25f);
  EXPECT_TRUE(screen->clicks.empty());
  AdsController::isAdVisible = false;
  press(b->transform().position());
  release(b->transform().position());
  run(0.25f);
  EXPECT_EQ(screen->clicks, Names{"B"});
}

// The info button leads to a reward; a tap while the rewarded video plays
// (the adapter's flag alone, not the general ad cover) would pay twice.
TEST_F(ButtonsTest, AnInfoButtonWaitsForTheRewardedVideo) {
  auto* info = button<InfoButton>("InfoIcon", {0, -0.5f, 0}, screenObject);
  AdsController::isRewardedAdPlaying = true;
  tap(info->transform().position());
  run(0.3f);
  EXPECT_TRUE(screen->clicks.empty());
  AdsController::isRewardedAdPlaying = false;
  tap(info->transform().position());
  run(0.3f);
  EXPECT_EQ(screen->clicks, Names{"InfoIcon"});
  EXPECT_FALSE(info->downStateLayer->activeSelf()) << "the pressed look flashes and goes";
}

TEST_F(ButtonsTest, ARubberButtonEndsTheSameByTapAndByReturn) {
  Squeezed* r = button<Squeezed>("Rubber", {0, -0.6f, 0}, screenObject);
  a->tabbingDown = {r};
  // This button is made after SetUp's frame, so it is put into the controller's list by hand.
  focus->listOfButtons.emplace_back(r);
  tick();
  tap(r->transform().position());
  run(0.5f);
  EXPECT_EQ(screen->clicks, Names{"Rubber"});
  EXPECT_EQ(screen->preClicks, Names{"Rubber"});
  EXPECT_EQ(r->actions, 1);

  // Cleared so that the second half counts only what Return causes. `actions` is not reset and
  // therefore goes from 1 to 2.
  screen->clicks.clear();
  screen->preClicks.clear();
  run(0.25f);
  key("down");  // brings the focus back, then moves it
  run(0.25f);
  // Sets the target directly, so the Return step does not depend on where the down key left the
  // focus.
  focus->SetActiveButton(r);
  key("return");
  run(0.5f);
  EXPECT_EQ(screen->clicks, Names{"Rubber"});
  EXPECT_EQ(screen->preClicks, Names{"Rubber"});
  EXPECT_EQ(r->actions, 2);
}

}  // namespace
}  // namespace starlane::test

namespace starlane::test {
namespace {

// Hears a button instead of its screen.
class RecordingHandler : public IButtonHandler {
  STARLANE_COMPONENT(RecordingHandler, IButtonHandler)
 public:
  // One list for all the calls, so the test can compare their order as well as their names.
  std::vector<std::string> heard;
  // The answer HandleButtonDown gives. True means the handler has used up the press, and neither a
  // pre-click nor a click follows.
  bool takesPress = false;
  bool HandleButtonDown(GenericButton* b) override {
    heard.push_back("down " + b->object().name());
    return takesPress;
  }
  void HandleButtonPreClick(GenericButton* b) override { heard.push_back("pre " + b->object().name()); }
  void HandleButtonClick(GenericButton* b) override { heard.push_back("click " + b->object().name()); }
  bool HandleTabbingRight(GenericButton* b) override {
    heard.push_back("right " + b->object().name());
    return true;
  }
};

TEST_F(ButtonsTest, AButtonWithAHandlerReportsToItAndNotToTheScreen) {
  auto* handler = eng::World::createObject("Links")->addComponent<RecordingHandler>();
  auto* link = button<RubberButton>("PolicyButton", {0, -0.6f, 0}, screenObject);
  link->mButtonHandler = handler;
  tick();
  tap(link->transform().position());
  run(0.4f);
  EXPECT_EQ(handler->heard, (Names{"down PolicyButton", "pre PolicyButton", "click PolicyButton"}));
  EXPECT_TRUE(screen->clicks.empty());
  EXPECT_TRUE(screen->preClicks.empty());
  // The focus asks the handler where to go.
  handler->heard.clear();
  // Called on the button itself, so the result does not depend on the focus controller or its
  // repeat gate.
  EXPECT_TRUE(link->HandleTabbingRight());
  EXPECT_EQ(handler->heard, Names{"right PolicyButton"});
  // A handler that takes the press leaves no click to come.
  handler->heard.clear();
  handler->takesPress = true;
  tap(link->transform().position());
  run(0.4f);
  EXPECT_EQ(handler->heard, Names{"down PolicyButton"});
  EXPECT_TRUE(screen->clicks.empty());
}

}  // namespace
}  // namespace starlane::test
