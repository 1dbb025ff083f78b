#pragma once
// KeypadToggleButton: shows or hides the on-screen touch controls
// ("TouchControlsCanvas") and remembers the choice under "keypadVisible".
// A level starts with the keypad shown whatever was stored: a player who hid
// it on a touch screen could otherwise not find the controls again.
//
// It is a ui widget (a toggle), so it lives here rather than beside the ship.

#include "engine/core/ref.h"
#include "ui/toggle_button.h"

namespace starlane {

class KeypadToggleButton : public ToggleButton {
  STARLANE_COMPONENT(KeypadToggleButton, ToggleButton)
 public:
  eng::Ref<eng::SceneObject> keypadButtons;

  void onCreate() override;
  void onStart() override;
  void SetIsOn(bool isOn) override;
  void TurnOnKeypad(bool shouldTurnOn);
};

}  // namespace starlane
