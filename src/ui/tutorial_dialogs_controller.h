#pragma once
// TutorialDialogsController: the tutorial pages of a level, one shown at a
// time with the dialog's background and buttons, pausing the game.
//
// A tap closes the page after its first second, or at the second tap; Escape
// (through the game screen) closes it at once.

#include "engine/core/ref.h"
#include "ui/generic_dialog_controller.h"

#include <string>
#include <vector>

namespace starlane {

class TutorialDialogsController : public GenericDialogController {
  STARLANE_COMPONENT(TutorialDialogsController, GenericDialogController)
 public:
  std::vector<eng::Ref<eng::SceneObject>> pages;
  float timeWhenShown = 0;  // real time: the game clock stands still while a page shows
  int mouseClickCount = 0;  // never reset: from the second tutorial of a level on, one tap closes
  eng::Ref<eng::SceneObject> optionsDialog;

  void onCreate() override;
  void onStart() override;
  void onPointerUp() override;
  void onTriggerEnter(eng::Collider2D& other) override;

  using GenericDialogController::Show;
  virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& pageName);
  void Hide();

  void HandleButtonPreClick(GenericButton* button) override;
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
