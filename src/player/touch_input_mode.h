#pragma once
// TouchInputMode: how a level takes the pointer and touches. In pointer mode
// the ship follows the held mouse button or finger; in on-screen-button mode
// the level shows a floating move pad and a fire button ("Joystick" and
// "FireButton" under "TouchControlsCanvas") with the keypad toggle beside
// them ("KeypadButtons"). The level base holds both; the ship keeps the
// controls of the mode this run wants (ApplyToLevel) before it looks for
// "Joystick", which is what puts a level in on-screen-button mode.
//
// The player picks the mode on the controls page (pref "touchControls"). Auto
// shows the pad when the last pointer the player used was a finger: someone
// who taps through the menus on a touch screen gets the pad, someone with a
// mouse (or only keys) gets pointer mode. The command line may force one for a
// run without storing it.

#include "engine/core/class_state.h"

#include <optional>
#include <string_view>

namespace starlane {

class TouchInputMode {
 public:
  // Stored as these numbers: the save format.
  enum class Choice { Auto = 0, FollowPointer = 1, OnScreenPad = 2 };

  // The stored choice; a value outside the three reads as Auto.
  static Choice choice();
  static void setChoice(Choice choice);
  // For this run only, over the stored choice; nullopt lets the stored one speak again.
  static void force(std::optional<Choice> choice) { forced_ = choice; }
  // "auto", "pointer" or "pad"; nullopt for anything else.
  static std::optional<Choice> parse(std::string_view name);
  static std::string_view name(Choice choice);

  // Whether a level that starts now shows the on-screen controls.
  static bool OnScreenPadWanted();
  // The choice's answer, given what the player last pointed with.
  static bool PadFor(Choice choice, bool lastPointerWasTouch);

  // Takes the on-screen controls out of the level when the pad is not wanted.
  // Call before anything looks for "Joystick".
  static void ApplyToLevel();

 private:
  static void resetClassState() { forced_.reset(); }
  STARLANE_CLASS_STATE(resetClassState);
  static inline std::optional<Choice> forced_;
};

}  // namespace starlane
