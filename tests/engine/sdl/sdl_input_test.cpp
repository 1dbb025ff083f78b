/*
 * Checks how SDL events become the game's input state. Small builders make zeroed events with just
 * the needed fields, feed() passes them to translateInputEvent, and frame() starts a new input
 * frame, after which the tests read keys, axes, pointer and touches. The translation also
 * remembers things between events outside the InputState, such as which finger has which id, so it
 * is reset after each test. Two tests go further and use a real SDL window and a virtual pad.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/input/input_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace eng::sdl {
namespace {

// Width, height and pixels per point. With a scale of 1, mouse coordinates are already pixels.
constexpr WindowMetrics kWindow{1280, 720, 1};

// The scancode is unknown unless given, so most tests show that the key symbol alone is enough to
// find the name.
SDL_Event keyEvent(SDL_Keycode sym, bool down, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                   bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event padButton(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// `which` says where the event comes from: 0 stands for a real mouse here, SDL_TOUCH_MOUSEID for a
// copy that SDL makes from a touch.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event mouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// x and y are fractions of the window from its top left, not pixels, so the translation needs the
// window's size. `device` lets a test pass SDL_MOUSE_TOUCHID for a finger that is really the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInput : public ::testing::Test {
 protected:
  void TearDown() override { resetInputTranslation(); }
  void feed(const SDL_Event& e) { translateInputEvent(e, state, kWindow); }
  // Events fed before this call show up in the frame it begins, so each test feeds first, then
  // calls this, then checks.
  void frame() { state.beginFrame(1.0f / 60.0f); }
  InputState state;
};

// Several symbols may share one name: the menu and application keys are both "menu", and the back
// key counts as "escape". The two enter keys stay apart, as "return" and "enter".
TEST_F(SdlInput, KeysArriveByTheirGameNames) {
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  const Case cases[] = {
      {SDLK_SPACE, "space"},   {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "enter"},
      {SDLK_ESCAPE, "escape"}, {SDLK_MENU, "menu"},     {SDLK_APPLICATION, "menu"},
      {SDLK_HOME, "home"},     {SDLK_F1, "f1"},         {SDLK_F2, "f2"},
      {SDLK_F10, "f10"},       {SDLK_F12, "f12"},       {SDLK_UP, "up"},
      {SDLK_DOWN, "down"},     {SDLK_LEFT, "left"},     {SDLK_RIGHT, "right"},
      {SDLK_a, "a"},           {SDLK_m, "m"},           {SDLK_p, "p"},
      {SDLK_r, "r"},           {SDLK_z, "z"},           {SDLK_0, "0"},
      {SDLK_9, "9"},           {SDLK_PAUSE, "pause"},   {SDLK_LSHIFT, "left shift"},
      {SDLK_KP_0, "keypad 0"}, {SDLK_KP_9, "keypad 9"}, {SDLK_AC_BACK, "escape"},
  };
  for (const Case& c : cases) {
    feed(keyEvent(c.sym, true));
    frame();
    EXPECT_TRUE(state.getKeyDown(c.name)) << c.name;
    // The release matters for shared names: "menu" has to be up again before the next row can
    // press it anew.
    feed(keyEvent(c.sym, false));
    frame();
    EXPECT_TRUE(state.getKeyUp(c.name)) << c.name;
  }
}

// A symbol outside our names falls back to the key's place on the board, but only where that place
// holds a letter. Hence the first key gives "a" and the second must not turn into "comma".
TEST_F(SdlInput, LettersOfANonLatinLayoutCountByTheirPlace) {
  feed(keyEvent(0x0444, true, SDL_SCANCODE_A));      // Cyrillic "ф" sits where "a" is
  feed(keyEvent(0x0431, true, SDL_SCANCODE_COMMA));  // "б": no letter of ours
  frame();
  EXPECT_TRUE(state.getKeyDown("a"));
  EXPECT_FALSE(state.getKeyDown("comma"));
}

TEST_F(SdlInput, KeyRepeatIsNotAPress) {
  feed(keyEvent(SDLK_SPACE, true));
  frame();
  feed(keyEvent(SDLK_SPACE, false));
  // No release follows this event, so taking it for a press would leave the space key held for
  // good.
  feed(keyEvent(SDLK_SPACE, true, SDL_SCANCODE_SPACE, true));  // a repeat that raced the release
  frame();
  frame();
  EXPECT_FALSE(state.getKey("space"));
}

// The number in the name is SDL's own button value: A is 0, START is 6, the left of the pad is 13
// and MISC1 is 15.
TEST_F(SdlInput, PadButtonsUseTheGameControllerNumbering) {
  struct Case {
    int button;
    const char* name;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, "joystick button 0"},
                        {SDL_CONTROLLER_BUTTON_B, "joystick button 1"},
                        {SDL_CONTROLLER_BUTTON_START, "joystick button 6"},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "joystick button 13"},
                        {SDL_CONTROLLER_BUTTON_MISC1, "joystick button 15"}};
  for (const Case& c : cases) {
    feed(padButton(c.button, true));
    frame();
    EXPECT_TRUE(state.getKeyDown(c.name)) << c.name;
    feed(padButton(c.button, false));
    frame();
  }
  // PADDLE1 has the value 16, the first one beyond 0 to 15. There is no name to check; the event
  // just must do no harm.
  feed(padButton(SDL_CONTROLLER_BUTTON_PADDLE1, true));  // past the game's 16 buttons: ignored quietly
  frame();
}

// The direction buttons must reach the same named axes as the stick, with left as -1 and up as +1.
TEST_F(SdlInput, TheDpadDrivesTheAxesAndStartPauses) {
  feed(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  feed(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  feed(padButton(SDL_CONTROLLER_BUTTON_START, true));
  frame();
  EXPECT_EQ(state.getAxisRaw("Horizontal"), -1);
  EXPECT_EQ(state.getAxisRaw("Vertical"), 1);
  EXPECT_TRUE(state.getButtonDown("Pause"));
}

TEST_F(SdlInput, StickPushedUpReadsPositive) {
  // The raw range is uneven, -32768 to 32767, yet both ends must read exactly 1. The vertical axis
  // also changes sign, so -32768 becomes +1.
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // SDL: up is negative
  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  // 16384 of 32767 is a hair over one half, hence the tolerance.
  feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384));
  frame();
  EXPECT_FLOAT_EQ(state.padAxis(PadAxis::LeftY), 1);
  EXPECT_FLOAT_EQ(state.padAxis(PadAxis::LeftX), 1);
  EXPECT_NEAR(state.padAxis(PadAxis::RightTrigger), 0.5f, 1e-3f);
  EXPECT_EQ(state.getAxisRaw("Vertical"), 1);
  EXPECT_EQ(state.getAxisRaw("Horizontal"), 1);

  feed(padAxis(SDL_CONTROLLER_AXIS_LEFTY, 16384));  // half way down
  frame();
  EXPECT_NEAR(state.padAxis(PadAxis::LeftY), -0.5f, 1e-3f);
}

// SDL counts y from the top and the game from the bottom: 720 - 20 gives 700, and a click at y 720
// lands on 0.
TEST_F(SdlInput, MouseIsThePointerFromTheBottomLeft) {
  feed(mouseMotion(100, 20));
  frame();
  EXPECT_TRUE(state.mousePresent());
  EXPECT_FLOAT_EQ(state.pointerPosition().x, 100);
  EXPECT_FLOAT_EQ(state.pointerPosition().y, 700);

  feed(mouseButton(SDL_BUTTON_LEFT, true, 0, 720));
  // The game numbers the buttons from 0 with right as 1, whereas SDL's constant for the right
  // button is 3.
  feed(mouseButton(SDL_BUTTON_RIGHT, true, 0, 720));
  frame();
  EXPECT_TRUE(state.pointerDown());
  EXPECT_TRUE(state.getMouseButton(0));
  EXPECT_TRUE(state.getMouseButton(1));
  EXPECT_FLOAT_EQ(state.pointerPosition().y, 0);
}

// The mouse position is in points and the metrics are in pixels, so scaling comes before the flip:
// x is 100 * 2 = 200, y is 1440 - 20 * 2 = 1400.
TEST_F(SdlInput, HighDensityWindowsScalePointsToPixels) {
  translateInputEvent(mouseMotion(100, 20), state, WindowMetrics{2560, 1440, 2});
  frame();
  EXPECT_FLOAT_EQ(state.pointerPosition().x, 200);
  EXPECT_FLOAT_EQ(state.pointerPosition().y, 1400);
}

// The finger events already report the touch, so taking the copy as well would count it twice.
// Neither the button nor the position may change, and x stays at 10.
TEST_F(SdlInput, MouseEventsCopiedFromTouchesAreIgnored) {
  feed(mouseMotion(10, 10));
  frame();
  feed(mouseMotion(500, 500, SDL_TOUCH_MOUSEID));
  feed(mouseButton(SDL_BUTTON_LEFT, true, 500, 500, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_FALSE(state.getMouseButton(0));
  EXPECT_FLOAT_EQ(state.pointerPosition().x, 10);
}

// SDL's finger ids can be any large number, so they are mapped to the lowest free small one. The
// first finger lands at x 0.25 * 1280 = 320 and y 720 - 0.75 * 720 = 180.
TEST_F(SdlInput, TouchesGetSmallReusedIdsAndPixelPositions) {
  feed(finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f));
  feed(finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f));
  frame();
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touch(0).fingerId, 0);
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(state.touch(0).position.x, 320);
  EXPECT_FLOAT_EQ(state.touch(0).position.y, 180);
  EXPECT_EQ(state.touch(1).fingerId, 1);
  EXPECT_TRUE(state.pointerHeld()) << "a finger presses the pointer";

  feed(finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.75f));
  frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(state.touch(0).position.x, 640);

  feed(finger(SDL_FINGERUP, 987654321, 0.5f, 0.75f));
  frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  // An ended touch is still reported for one frame. This extra frame lets it go before the next
  // finger comes down.
  frame();
  feed(finger(SDL_FINGERDOWN, 4242, 0.1f, 0.1f));  // a new finger takes the freed id
  frame();
  bool found = false;
  // The second finger is still down, so the new touch may stand at either place in the list. The
  // search looks for id 0 in its first phase instead of relying on an index.
  for (const Touch& t : state.touches()) found |= t.fingerId == 0 && t.phase == TouchPhase::Began;
  EXPECT_TRUE(found);
}

TEST_F(SdlInput, FingersThatAreReallyTheMouseAreIgnored) {
  feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // A motion without a touch-down has no id assigned to it, and it must not create a touch.
  feed(finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f));  // never touched down while we listened
  frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInput, TheWindowGivesTheWidthForTouches) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("input", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Event e = finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  e.tfinger.windowID = SDL_GetWindowID(window);
  // This overload gets only the height, so the width has to come from the window named in the
  // event: 0.5 * 800 = 400. For y, 600 - 0.25 * 600 gives 450.
  translateInputEvent(e, state, 600);
  frame();
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_FLOAT_EQ(state.touch(0).position.x, 400);
  EXPECT_FLOAT_EQ(state.touch(0).position.y, 450);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A virtual pad, plugged in and out while the game runs.
TEST_F(SdlInput, PadsArePluggedInAndOut) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // Drives the real event path: the update makes SDL read the pads and queue their changes, and
  // each queued event goes through the translation.
  auto pump = [this] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) feed(e);
  };
  // Empties the queue of whatever starting the subsystem put there, before the virtual pad
  // appears.
  pump();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(openControllerCount(), 1);

  // SDL finds a joystick by instance id only if it is open, so a result here also shows that the
  // translation opened the pad when it was added.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  pump();
  frame();
  EXPECT_TRUE(state.getKeyDown("joystick button 0"));
  EXPECT_FLOAT_EQ(state.padAxis(PadAxis::LeftY), 1);

  // The pad goes away with its button down and its stick pushed up, and the test sends no release.
  // Both must still be back at rest in the next frame, or the game would go on acting on a pad
  // that is gone.
  SDL_JoystickDetachVirtual(device);
  pump();
  frame();
  EXPECT_EQ(openControllerCount(), 0);
  EXPECT_FALSE(state.getKey("joystick button 0")) << "an unplugged pad lets go of its buttons";
  EXPECT_EQ(state.padAxis(PadAxis::LeftY), 0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace eng::sdl
