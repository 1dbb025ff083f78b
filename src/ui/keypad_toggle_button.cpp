/*
 * Ties a toggle to the on-screen controls, with each SetIsOn call passing through TurnOnKeypad,
 * which stores the choice and then switches the canvas if there is one.
 */
#include "ui/keypad_toggle_button.h"

#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"

namespace starlane {

void KeypadToggleButton::onCreate() {
  ToggleButton::onCreate();
  if (!keypadButtons) keypadButtons = eng::World::find("TouchControlsCanvas");
}

void KeypadToggleButton::onStart() {
  ToggleButton::onStart();
  SetIsOn(eng::Prefs::getInt(pref_keys::kKeypadVisible, 0) == 1);
  // This call wins over the one before and also writes 1 to the preference, so a stored 0 does not
  // outlast a start.
  SetIsOn(true);
}

void KeypadToggleButton::SetIsOn(bool isOn) {
  ToggleButton::SetIsOn(isOn);
  TurnOnKeypad(isOn);
}

void KeypadToggleButton::TurnOnKeypad(bool shouldTurnOn) {
  eng::Prefs::setInt(pref_keys::kKeypadVisible, shouldTurnOn ? 1 : 0);
  if (keypadButtons) keypadButtons->setActive(shouldTurnOn);
}

}  // namespace starlane
