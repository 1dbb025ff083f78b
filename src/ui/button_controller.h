#pragma once
// ButtonController: the focus highlight of a screen, moved by the arrow keys,
// a pad stick or a remote, and the activation of the focused button by
// Return, keypad Enter or pad button 0.
//
// Holding a direction moves the focus once per 0.2 s; a diagonal acts on its
// larger component only. While a dialog is visible, only the buttons of that
// dialog's own screen move or activate. A button that is hidden or disabled
// is never activated, whatever holds the focus.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class GenericButton;

class ButtonController : public eng::Component {
  STARLANE_COMPONENT(ButtonController, eng::Component)
 public:
  std::vector<eng::Ref<GenericButton>> listOfButtons;
  eng::Ref<GenericButton> activeButton;
  float previousXAxisValue = 0;
  float previousYAxisValue = 0;
  bool isControllerAvailable = false;
  bool isTouchDetected = false;
  float lastJoystickMoveTime = -1;

  void onCreate() override { isControllerAvailable = true; }
  void onStart() override;
  void onUpdate() override;

  void SetActiveButton(GenericButton* newActiveButton);
  void AddButtons(eng::SceneObject* container);
  void UnhighlightAll();
  GenericButton* FindActive(const std::vector<eng::Ref<GenericButton>>& buttons, bool shouldSetAsActive);
  void HandleButtonClick(GenericButton* button);

  // Shown in the scene and enabled: the only buttons focus may land on.
  static bool usable(const GenericButton* button);

 private:
  // Focus stays inside the visible dialog's own screen.
  bool blockedByDialog() const;
  void move(bool backward, bool vertical);
};

}  // namespace starlane
