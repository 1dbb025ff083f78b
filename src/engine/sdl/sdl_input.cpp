/*
 * Turns SDL events into the game's own key, pad, mouse and touch events and passes them to an
 * InputState. The overload taking a pixel height works out the window's metrics and hands over to
 * the one taking WindowMetrics, which switches on the event type and calls a helper for each
 * device. Positions leave here in pixels with y counted up from the bottom of the window. Open
 * pads and fingers on the glass live in one process-wide Translation, which connect and touch-down
 * events fill and disconnect, touch-up and resetInputTranslation empty. A pad or finger must
 * therefore be announced by its own event before its later events can be matched to it.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/input/keys.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <map>
#include <utility>

namespace eng::sdl {
namespace {

// keys.h numbers pad buttons and axes the way SDL's game controllers do.
static_assert(SDL_CONTROLLER_BUTTON_A == PadButton::A && SDL_CONTROLLER_BUTTON_B == PadButton::B &&
              SDL_CONTROLLER_BUTTON_START == PadButton::Start &&
              SDL_CONTROLLER_BUTTON_LEFTSHOULDER == PadButton::LeftShoulder &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == PadButton::DpadUp &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == PadButton::DpadRight &&
              SDL_CONTROLLER_BUTTON_MISC1 == PadButton::Misc);
// padAxis casts SDL's axis number straight to PadAxis, and button numbers pass through unchanged,
// so a renumbering on either side has to stop the build here.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(PadAxis::LeftX) &&
              SDL_CONTROLLER_AXIS_LEFTY == static_cast<int>(PadAxis::LeftY) &&
              SDL_CONTROLLER_AXIS_RIGHTY == static_cast<int>(PadAxis::RightY) &&
              SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::RightTrigger));

// An open pad. The entry owns the handle: removeController or resetInputTranslation must close it
// before the entry goes.
struct Pad {
  SDL_GameController* controller = nullptr;
  std::bitset<kPadButtonCount> held;  // what this pad has pressed, to release it when unplugged
};

// SDL's finger ids are large and never reused; the game's are small and reused,
// the lowest free one first.
using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

// State that has to outlast a single event. Pads are keyed by SDL's instance id, not by device
// index; fingers map SDL's pair of ids to the game's small id.
struct Translation {
  std::map<SDL_JoystickID, Pad> pads;
  std::map<FingerKey, int> fingers;
  bool warnedNoWindow = false;
};

// Built on first use and shared by every call. Nothing locks it, so events must be translated on
// one thread at a time.
Translation& translation() {
  static Translation t;
  return t;
}

// The range checks rely on both SDL's codes and Key running without gaps: SDLK_c is SDLK_a + 2 and
// so becomes Key::A + 2. Key::None means no match, which sends the caller on to the scancode.
Key keyFromKeycode(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so 0 is outside this run and has its own case below.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_RETURN2: return Key::Return;
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key
    case SDLK_MENU: return Key::Menu;
    case SDLK_APPLICATION: return Key::Menu;  // the PC keyboard's menu key
    case SDLK_HOME: return Key::Home;
    case SDLK_AC_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_PAUSE: return Key::Pause;
    case SDLK_CAPSLOCK: return Key::CapsLock;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LGUI: return Key::LeftSuper;
    case SDLK_RGUI: return Key::RightSuper;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Quote;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_PERIOD: return Key::KeypadPeriod;
    case SDLK_KP_DIVIDE: return Key::KeypadDivide;
    case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    default: return Key::None;
  }
}

// Letters and digits by their place on the keyboard, for layouts whose keys
// give no Latin character (a Cyrillic "ф" is still where "a" is).
Key keyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // Scancodes run 1 to 9 and then 0, unlike the character codes, so the run starts at Digit1 and 0
  // is handled separately.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return Key::Digit0;
  return Key::None;
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp keeps the result
// within -1 to 1.
float stickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

void addController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::warning("Input: game pad {} does not open: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The connect event carries a device index, while later pad events carry the instance id, so the
  // pad is stored under the latter.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Translation& t = translation();
  // SDL counts repeated opens of one pad, so the close below gives back the second open and the
  // stored handle stays valid.
  if (t.pads.count(id)) {
    // Already open (SDL announces pads present at start-up, and we may have opened it then).
    SDL_GameControllerClose(controller);
    return;
  }
  t.pads[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::info("Input: game pad connected: {}", name ? name : "unnamed");
}

// Button releases are worked out while the pad is still in the map, since its held bits are needed
// for them; the handle is closed next and the entry erased last. An unknown id is ignored.
void removeController(SDL_JoystickID id, InputState& state) {
  Translation& t = translation();
  auto it = t.pads.find(id);
  if (it == t.pads.end()) return;
  // What the unplugged pad held is let go, unless another pad still holds it.
  for (int b = 0; b < kPadButtonCount; ++b) {
    if (!it->second.held[b]) continue;
    // The pad being removed is skipped because its own bit is still set. If pads 1 and 2 both hold
    // A, unplugging 1 sends no release.
    const bool heldElsewhere = std::any_of(t.pads.begin(), t.pads.end(),
                                           [&](const auto& p) { return p.first != id && p.second.held[b]; });
    if (!heldElsewhere) state.padButtonEvent(b, false);
  }
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  t.pads.erase(it);
  // Axis values are not kept per pad, so they are centred once no pad is left to report them.
  if (t.pads.empty())
    for (int a = 0; a < kPadAxisCount; ++a) state.padAxisEvent(static_cast<PadAxis>(a), 0);
  Log::info("Input: game pad disconnected");
}

void padButton(SDL_JoystickID id, int button, bool down, InputState& state) {
  // This check also guards the bitset, whose index operator does no range checking.
  if (button < 0 || button >= kPadButtonCount) return;  // paddles and touchpads: not game buttons
  auto it = translation().pads.find(id);
  if (it != translation().pads.end()) it->second.held[button] = down;
  state.padButtonEvent(button, down);
}

void padAxis(int axis, Sint16 raw, InputState& state) {
  if (axis < 0 || axis >= kPadAxisCount) return;
  float v = stickValue(raw);
  // SDL's sticks read +y pushed down; the game's read +y up.
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  // Triggers have no negative side, so their range is cut to 0 to 1.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    v = std::max(v, 0.0f);
  state.padAxisEvent(static_cast<PadAxis>(axis), v);
}

// SDL gives the mouse in window points from the top-left. With 2 pixels per point and a height of
// 1200, (100, 50) becomes (200, 1100).
Vec2 mousePosition(int x, int y, const WindowMetrics& w) {
  return {static_cast<float>(x) * w.pixelsPerPoint,
          static_cast<float>(w.heightPixels) - static_cast<float>(y) * w.pixelsPerPoint};
}

// Buttons other than these three give -1, which the caller drops.
int mouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Returns the finger's small id, or -1 when it is unknown and `create` is false. With 0, 1 and 2
// down, lifting 1 frees that id and the next new finger takes it.
int fingerIndex(const SDL_TouchFingerEvent& f, bool create) {
  auto& fingers = translation().fingers;
  const FingerKey key{f.touchId, f.fingerId};
  if (auto it = fingers.find(key); it != fingers.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& p) { return p.second == id; })) ++id;
  fingers.emplace(key, id);
  return id;
}

void touch(const SDL_TouchFingerEvent& f, const WindowMetrics& w, InputState& state) {
  // A mouse SDL dresses as a finger: the mouse is the pointer already.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  // SDL_FINGERMOTION keeps this default; down and up override it.
  TouchPhase phase = TouchPhase::Moved;
  if (f.type == SDL_FINGERDOWN) phase = TouchPhase::Began;
  if (f.type == SDL_FINGERUP) phase = TouchPhase::Ended;
  // Just a touch-down may claim an id, so a stray move or lift cannot invent a finger.
  const int id = fingerIndex(f, phase == TouchPhase::Began);
  if (id < 0) return;  // a finger that touched down before we listened
  // Finger positions are fractions of the window, from its top-left.
  const Vec2 position{f.x * static_cast<float>(w.widthPixels),
                      (1.0f - f.y) * static_cast<float>(w.heightPixels)};
  // In an 800 by 600 window, a touch at (0.25, 0.25) is reported at (200, 450).
  state.touchEvent(id, phase, position);
  // The id is freed after the Ended event has used it, ready for the next finger.
  if (phase == TouchPhase::Ended) translation().fingers.erase({f.touchId, f.fingerId});
}

// SDL never gives a window the id 0, so 0 stands for an event whose window is not looked up here.
Uint32 windowIdOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return e.tfinger.windowID;
    default: return 0;
  }
}

}  // namespace

// For callers that know just the drawable's height. The window is the event's own if it can be
// found, then the one with keyboard focus, then the one under the mouse.
void translateInputEvent(const SDL_Event& event, InputState& state, int windowHeightPixels) {
  WindowMetrics metrics;
  metrics.heightPixels = windowHeightPixels;
  // Without a window the width is taken to equal the height, so a touch's y is still right and its
  // x is a guess.
  metrics.widthPixels = windowHeightPixels;
  SDL_Window* window = nullptr;
  if (const Uint32 id = windowIdOf(event)) window = SDL_GetWindowFromID(id);
  if (!window) window = SDL_GetKeyboardFocus();
  if (!window) window = SDL_GetMouseFocus();
  if (window) {
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
    if (pixelsW > 0) metrics.widthPixels = pixelsW;
    if (pointsH > 0)
      metrics.pixelsPerPoint = static_cast<float>(windowHeightPixels) / static_cast<float>(pointsH);
  } else if (event.type == SDL_FINGERDOWN) {
    Translation& t = translation();
    // Warned once, then silent until resetInputTranslation clears the flag.
    if (!t.warnedNoWindow) {
      t.warnedNoWindow = true;
      Log::warning("Input: no window for a touch; its x assumes a square window");
    }
  }
  translateInputEvent(event, state, metrics);
}

// Event types not listed are ignored, so a caller can pass its whole event queue through.
void translateInputEvent(const SDL_Event& event, InputState& state, const WindowMetrics& window) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat is dropped, so a held key gives a single press.
      if (down && event.key.repeat) return;
      // The character is tried first so that letters follow the player's layout; the key's place
      // is the fallback.
      Key key = keyFromKeycode(event.key.keysym.sym);
      if (key == Key::None) key = keyFromScancode(event.key.keysym.scancode);
      if (key != Key::None) state.keyEvent(key, down);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED: addController(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: removeController(event.cdevice.which, state); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, state);
      return;
    case SDL_CONTROLLERAXISMOTION: padAxis(event.caxis.axis, event.caxis.value, state); return;
    case SDL_MOUSEMOTION:
      // SDL copies every touch as a mouse event too; the touch itself is what counts.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      if (!state.mousePresent()) state.setMousePresent(true);
      state.pointerEvent(mousePosition(event.motion.x, event.motion.y, window));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = mouseButtonIndex(event.button.button);
      // Tested before the mouse is marked present, so an unmapped button changes nothing in the
      // state.
      if (button < 0) return;
      if (!state.mousePresent()) state.setMousePresent(true);
      state.pointerEvent(mousePosition(event.button.x, event.button.y, window), button,
                         event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: touch(event.tfinger, window, state); return;
    default: return;
  }
}

// Closes every pad and forgets all fingers, sending no releases because it has no InputState. A
// finger still down is ignored afterwards until it touches down again.
void resetInputTranslation() {
  Translation& t = translation();
  for (auto& [id, pad] : t.pads)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  t.pads.clear();
  t.fingers.clear();
  t.warnedNoWindow = false;
}

int openControllerCount() { return static_cast<int>(translation().pads.size()); }

}  // namespace eng::sdl
