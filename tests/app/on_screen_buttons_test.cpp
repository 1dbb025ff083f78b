// On-screen-button mode in a real level: the level base's floating pad and
// fire button fly the ship from recorded touches, the keypad toggle hides
// them, and the mode is the one the player chose (auto: after a touch).
// Pointer mode keeps the level as it was: the controls are never created.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "player/joystick_custom.h"
#include "player/player_script.h"
#include "player/pointer_input_target_script.h"
#include "player/touch_input_mode.h"
#include "app/game_test.h"
#include "ui/game_screen_controller.h"
#include "ui/keypad_toggle_button.h"
#include "ui/options_dialog_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace starlane {
namespace {

using Choice = TouchInputMode::Choice;

TEST(TouchInputModeRule, TheChoiceDecidesAndAutoFollowsTheLastPointer) {
  struct Case {
    Choice choice;
    bool lastWasTouch, pad;
  };
  // The two fixed choices are each tried with both values of lastWasTouch and must give the same
  // answer both times. Auto alone changes with it: no pad after the mouse, the pad after a touch.
  for (const Case c : {Case{Choice::Auto, false, false}, Case{Choice::Auto, true, true},
                       Case{Choice::FollowPointer, true, false}, Case{Choice::FollowPointer, false, false},
                       Case{Choice::OnScreenPad, false, true}, Case{Choice::OnScreenPad, true, true}}) {
    EXPECT_EQ(TouchInputMode::PadFor(c.choice, c.lastWasTouch), c.pad)
        << TouchInputMode::name(c.choice) << (c.lastWasTouch ? " after a touch" : "");
  }
  // Writing a choice out by name and reading it back has to give the same choice. An unknown word
  // gives no value at all, not a silent Auto.
  for (const Choice c : {Choice::Auto, Choice::FollowPointer, Choice::OnScreenPad})
    EXPECT_EQ(TouchInputMode::parse(TouchInputMode::name(c)), c);
  EXPECT_EQ(TouchInputMode::parse("joystick"), std::nullopt);
}

class OnScreenButtonsTest : public test::GameTest {
 protected:
  eng::InputState& in() { return eng::inputSystem()->state(); }
  // Looked up afresh on each call, because several tests load the level more than once and a kept
  // pointer would still mean the ship of the earlier load.
  PlayerScript* ship() { return eng::World::findObjectOfType<PlayerScript>(); }
  // Looks through the top-level objects of the active scene only and does not ask whether they are
  // active, so a hidden KeypadButtons is found too. Returns null when no root has the name.
  eng::SceneObject* root(const std::string& name) {
    for (eng::SceneObject* r : engine().activeScene()->roots())
      if (r->name() == name) return r;
    return nullptr;
  }
};

TEST_F(OnScreenButtonsTest, AStoredBadChoiceReadsAsAutoAndAutoTakesThePadAfterATouch) {
  // 7 matches none of the choices, so a damaged setting has to fall back to Auto.
  eng::Prefs::setInt(pref_keys::kTouchControls, 7);
  EXPECT_EQ(TouchInputMode::choice(), Choice::Auto);
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(2);
  EXPECT_FALSE(ship()->ScreenButtonsInputAllowed) << "no finger yet: pointer mode";
  EXPECT_FALSE(root("KeypadButtons")->activeSelf()) << "pointer mode never shows the pad";
  // A tap on the screen (the title's PLAY, say), then the next level.
  in().touchEvent(0, eng::TouchPhase::Began, {640, 360});
  tick();
  in().touchEvent(0, eng::TouchPhase::Ended, {640, 360});
  tick();
  // The level is loaded again after each change of pointer, and the mode is checked on the new
  // ship. Both flags are read because they must swap: buttons on with the pointer off, or the
  // other way round.
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(2);
  EXPECT_TRUE(ship()->ScreenButtonsInputAllowed);
  EXPECT_FALSE(ship()->pointerInputAllowed);
  // The mouse takes over again: the next level follows the pointer.
  in().pointerEvent({600, 300});
  tick();
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(2);
  EXPECT_FALSE(ship()->ScreenButtonsInputAllowed);
  EXPECT_TRUE(ship()->pointerInputAllowed);
}

// The ship starts at the left third; a finger comes down on the left half and
// drags up and to the right, a second finger holds the fire side.
std::string padRun() {
  // The screen is 1280 pixels wide, so its middle is x = 640: finger 0 stays left of it, from 200
  // to 280, and finger 1 sits right of it at 1000.
  std::string run = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n";
  auto at = [&](int frame, const std::string& event, int x, int y) {
    run += std::to_string(frame) + ": " + event + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  at(140, "touch 0 began", 200, 250);
  // Ten steps of 8 pixels each way: the last, at frame 150, puts the finger at 200 + 80 = 280 and
  // 250 + 80 = 330, the same point where it lifts at frame 230. From 150 to 230 it rests there,
  // still holding the stick over.
  for (int i = 1; i <= 10; ++i) at(140 + i, "touch 0 moved", 200 + i * 8, 250 + i * 8);
  at(150, "touch 1 began", 1000, 300);
  at(230, "touch 0 ended", 280, 330);
  at(230, "touch 1 ended", 1000, 300);
  // The test that plays this ticks 139 + 90 + 5 + 20 = 254 frames, so the recording outlasts it.
  run += "end 260\n";
  return run;
}

TEST_F(OnScreenButtonsTest, RecordedTouchesOnThePadAndTheFireButtonFlyAndFireTheShip) {
  TouchInputMode::setChoice(Choice::OnScreenPad);
  std::string error;
  auto playback = eng::InputPlayback::parse(padRun(), &error);
  ASSERT_TRUE(playback) << error;
  eng::inputSystem()->setPlayback(std::move(*playback));
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  // Stops one frame short of the first touch at 140, so the positions stored below are those from
  // before any finger came down.
  tick(139);
  PlayerScript* s = ship();
  ASSERT_TRUE(s->ScreenButtonsInputAllowed);
  ASSERT_TRUE(s->ScreenButtonMove && s->ScreenButtonFire1) << "the level base wires the pad to the ship";
  const eng::Vec3 before = s->transform().localPosition();
  // Kept to show that the ship was flown by the pad: if the touches also reached the pointer
  // target, it would have moved by the end of the drag.
  const eng::Vec3 target = eng::World::findObjectOfType<PointerInputTargetScript>()->transform().localPosition();
  bool fired = false;
  for (int f = 140; f < 230; ++f) {
    tick();
    // Once true it stays true, so a bullet that is gone again before the loop ends still counts.
    fired = fired || eng::World::findWithTag("PlayerBullet") != nullptr;
  }
  const eng::Vec3 moved = s->transform().localPosition();
  EXPECT_GT(moved.x - before.x, 0.4f);
  EXPECT_GT(moved.y - before.y, 0.4f);
  EXPECT_TRUE(fired) << "the finger on the fire side fires";
  EXPECT_EQ(eng::World::findObjectOfType<PointerInputTargetScript>()->transform().localPosition(), target)
      << "the pad's fingers never drive the pointer target";
  // The fingers lift at frame 230, just after the loop above. These five frames take in the
  // release before the resting position is stored, and the next twenty show that the ship no
  // longer drifts.
  tick(5);
  const eng::Vec3 lifted = s->transform().localPosition();
  tick(20);
  EXPECT_NEAR(s->transform().localPosition().x, lifted.x, 1e-4) << "lifted fingers leave the ship where it is";
  EXPECT_NEAR(s->transform().localPosition().y, lifted.y, 1e-4);
  eng::inputSystem()->clearPlayback();
}

TEST_F(OnScreenButtonsTest, KeysStillFlyAndFireWithThePadShown) {
  TouchInputMode::force(Choice::OnScreenPad);
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  // Taken before the keys go down, as the check at the end only asks that the ship is higher than
  // it was here.
  const float y = ship()->transform().localPosition().y;
  in().keyEvent("up", true);
  in().keyEvent("space", true);
  bool fired = false;
  for (int f = 0; f < 20; ++f) {
    tick();
    fired = fired || eng::World::findWithTag("PlayerBullet") != nullptr;
  }
  in().keyEvent("up", false);
  in().keyEvent("space", false);
  tick();
  EXPECT_GT(ship()->transform().localPosition().y, y);
  EXPECT_TRUE(fired);
}

TEST_F(OnScreenButtonsTest, TheKeypadToggleHidesTheControlsAndAHiddenPadLetsGo) {
  TouchInputMode::force(Choice::OnScreenPad);
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  auto* toggle = eng::World::findObjectOfType<KeypadToggleButton>();
  ASSERT_NE(toggle, nullptr);
  eng::SceneObject* canvas = eng::World::find("KeypadButtons/TouchControlsCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(toggle->IsOn());
  // The finger has number 3, not 0, so the pad must accept a finger by whatever number it comes
  // with. It moves 100 pixels straight right, which pushes the stick along x.
  in().touchEvent(3, eng::TouchPhase::Began, {200, 250});
  tick();
  in().touchEvent(3, eng::TouchPhase::Moved, {300, 250});
  tick();
  // The stick has to be well over before the pad is hidden; with a centred stick the check for
  // zero below would prove nothing.
  ASSERT_GT(ship()->ScreenButtonMove->position.x, 0.35f);
  // The finger is still down and no frame runs before the checks, so hiding the pad must itself
  // centre the stick, without waiting for a touch to end or for an update.
  toggle->SetIsOn(false);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(ship()->ScreenButtonMove->position.x, 0) << "a hidden pad must not keep the ship flying";
  // The fallback is 1, so a 0 can only come from a value that the toggle really stored.
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kKeypadVisible, 1), 0);
  toggle->SetIsOn(true);
  EXPECT_TRUE(canvas->activeSelf());
  in().touchEvent(3, eng::TouchPhase::Ended, {300, 250});
  tick();
}

// A dialog over the level takes the on-screen controls away while it is up,
// and gives them back as they were; the lost dialog keeps them away.
TEST_F(OnScreenButtonsTest, ADialogOverTheLevelHidesTheControlsUntilItCloses) {
  TouchInputMode::force(Choice::OnScreenPad);
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  // Two objects are watched because two things hide the controls. A dialog switches off the root,
  // while the toggle switches off only the canvas below it, so the player's choice outlives the
  // dialog.
  eng::SceneObject* keypad = root("KeypadButtons");
  eng::SceneObject* canvas = eng::World::find("KeypadButtons/TouchControlsCanvas");
  auto* screen = eng::World::findObjectOfType<GameScreenController>();
  OptionsDialogController* options = screen ? screen->optionsDialogController.get() : nullptr;
  auto* toggle = eng::World::findObjectOfType<KeypadToggleButton>();
  ASSERT_TRUE(keypad && canvas && screen && toggle);
  ASSERT_NE(options, nullptr);
  // The release gets a frame of its own, so the next press of the same key counts as new. The
  // pause needs this, as P both opens and closes it.
  auto press = [&](const char* key) {
    in().keyEvent(key, true);
    tick();
    in().keyEvent(key, false);
    tick();
  };
  struct Way {
    const char* name;
    std::function<void()> open, close;
  };
  const Way ways[] = {
      {"options", [&] { options->Show(true); }, [&] { options->Show(false); }},
      {"pause", [&] { press("p"); }, [&] { press("p"); }},
      {"tutorial", [&] { screen->ShowTutorial("Controls"); }, [&] { press("escape"); }},
  };
  // Each dialog is opened with the pad shown and with it toggled off. The assert at the start of
  // each pass also catches a dialog that failed to give the controls back.
  for (const bool padShown : {true, false}) {
    toggle->SetIsOn(padShown);
    for (const Way& way : ways) {
      SCOPED_TRACE(::testing::Message() << way.name << (padShown ? ", pad shown" : ", pad toggled off"));
      ASSERT_TRUE(keypad->activeSelf());
      way.open();
      tick(2);
      EXPECT_TRUE(screen->DialogCoversTheGame());
      EXPECT_FALSE(keypad->activeSelf()) << "drawn over the dialog";
      way.close();
      tick(2);
      EXPECT_FALSE(screen->DialogCoversTheGame());
      EXPECT_TRUE(keypad->activeSelf()) << "back after the dialog";
      EXPECT_EQ(canvas->activeSelf(), padShown) << "as the player left the toggle";
      EXPECT_EQ(toggle->IsOn(), padShown);
    }
  }
  // The last pass left the toggle off. It goes on again so that the lost dialog has to hide a pad
  // the player wants to see.
  toggle->SetIsOn(true);
  screen->ShowGameLostScreen();
  run(1.5f);
  EXPECT_FALSE(keypad->activeSelf()) << "under the lost dialog";
  // Checked a second time after a further wait, so controls that come back late are caught too.
  run(1);
  EXPECT_FALSE(keypad->activeSelf());
}

// The first flight's page and the hint under the ship speak of the mode the level is in.
TEST_F(OnScreenButtonsTest, TheFirstFlightPageAndTheHintDescribeTheModeOfTheLevel) {
  for (const Choice c : {Choice::FollowPointer, Choice::OnScreenPad}) {
    TouchInputMode::force(c);
    // Marks the page as unseen before each load, so that both passes are a first flight and the
    // page is there to read.
    eng::Prefs::setInt(std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls", 0);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    tick(3);
    eng::SceneObject* page = eng::World::find("TutorialDialog/Controls/NonTV");
    ASSERT_NE(page, nullptr);
    const std::string& text = page->getComponent<eng::TextMesh>()->text;
    const std::string hint = root("HelpPopup")->getComponent<eng::TextMesh>()->text;
    if (c == Choice::OnScreenPad) {
      // rfind with position 0 can only match at the very start, so this asks whether the text
      // begins with these words; what follows is left open.
      EXPECT_EQ(text.rfind("DRAG ON THE LEFT  fly", 0), 0u) << text;
      EXPECT_EQ(hint, "DRAG ON THE LEFT TO FLY\nHOLD ON THE RIGHT TO FIRE");
    } else {
      EXPECT_EQ(text.rfind("ARROWS, WASD OR STICK  move the ship", 0), 0u) << text;
      EXPECT_EQ(hint, "HOLD THE MOUSE OR A FINGER TO FLY THERE");
    }
    EXPECT_NE(text.find("Shoot down the gunship"), std::string::npos) << "the level's goal stays: " << text;
  }
}

// The controls sit below the HUD's bar and inside the view at every window shape.
TEST_F(OnScreenButtonsTest, TheControlsStayInsideTheViewAndClearOfTheHud) {
  TouchInputMode::force(Choice::OnScreenPad);
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 800}, std::pair{2560, 1080}, std::pair{1024, 768}}) {
    // Set before the load, so the level lays itself out for this shape. The shapes run from square
    // to more than twice as wide as high.
    eng::renderSystem()->setScreenSize(w, h);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(1);
    const eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const float left = gui->viewportToWorldPoint({0, 0, 0}).x, right = gui->viewportToWorldPoint({1, 0, 0}).x;
    const float bottom = gui->viewportToWorldPoint({0, 0, 0}).y;
    // The lower edge of the HUD's bar is the ceiling for the controls, which is why the top of the
    // view is not measured.
    const float barBottom = eng::World::find("TopBar")->getComponent<eng::SpriteRenderer>()->bounds().min().y;
    for (const char* name : {"Joystick", "FireButton", "KeypadToggle"}) {
      eng::SceneObject* control = eng::World::find(name);
      ASSERT_NE(control, nullptr) << name;
      // Each sprite of a control is measured by itself, so a part that sticks out is caught even
      // if the rest fits. The view's edges allow a small rounding error; the bar allows none, and
      // even touching it fails.
      for (eng::SpriteRenderer* r : control->getComponentsInChildren<eng::SpriteRenderer>()) {
        const eng::Bounds b = r->bounds();
        EXPECT_GE(b.min().x, left - 1e-3f) << name << " at " << w << "x" << h;
        EXPECT_LE(b.max().x, right + 1e-3f) << name << " at " << w << "x" << h;
        EXPECT_GE(b.min().y, bottom - 1e-3f) << name << " at " << w << "x" << h;
        EXPECT_LT(b.max().y, barBottom) << name << " at " << w << "x" << h << " runs into the HUD";
      }
    }
  }
}

}  // namespace
}  // namespace starlane
