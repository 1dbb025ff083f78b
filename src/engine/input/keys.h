#pragma once
// Key, game pad and mouse button ids, and the lowercase names the game, the bindings file and
// input recordings use for them ("space", "left shift", "joystick button 0", "mouse 0").

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Key : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Return, Enter,  // Enter is the keypad's
  Escape, Menu, Home, End, PageUp, PageDown, Insert, Delete, Backspace, Tab, Pause, CapsLock,
  Up, Down, Left, Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftSuper, RightSuper,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus,
  // Game pad buttons in the order an SDL game controller numbers them; see PadButton.
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4, JoystickButton5,
  JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9, JoystickButton10, JoystickButton11,
  JoystickButton12, JoystickButton13, JoystickButton14, JoystickButton15,
  // Mouse buttons: 0 left, 1 right, 2 middle.
  Mouse0, Mouse1, Mouse2,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);
constexpr int kPadButtonCount = 16;
constexpr int kMouseButtonCount = 3;

// Pad button indices ("joystick button N"), as an SDL game controller maps a pad.
namespace PadButton {
constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Guide = 5, Start = 6, LeftStick = 7, RightStick = 8,
              LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13,
              DpadRight = 14, Misc = 15;
}

// Analog pad axes. Sticks read -1..1 with +y meaning pushed up; triggers read 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Case-insensitive; surrounding blanks are ignored. Unknown names give nullopt.
std::optional<Key> keyFromName(std::string_view name);
// The canonical lowercase name; "" for Key::None and Key::Count.
std::string_view keyName(Key key);

// Key::None when the index is out of range.
Key padButtonKey(int index);
Key mouseButtonKey(int button);
// -1 when the key is not a pad (mouse) button.
int padButtonIndex(Key key);
int mouseButtonIndex(Key key);

// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<PadAxis> padAxisFromName(std::string_view name);
std::string_view padAxisName(PadAxis axis);

}  // namespace eng
