#pragma once
// The small dialogs: the yes/no question and the cannot-play message.

#include "ui/generic_dialog_controller.h"

#include <string>

namespace starlane {

// Asks a question. A click sets isYes and sends the closed message; the
// receiver reads isYes and closes the dialog.
class YesNoDialogController : public GenericDialogController {
  STARLANE_COMPONENT(YesNoDialogController, GenericDialogController)
 public:
  bool isYes = false;

  using GenericDialogController::Show;
  virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text);
  void HandleButtonClick(GenericButton* button) override;
};

// Tells why a level cannot be played yet.
class CantPlayLevelDialogController : public GenericDialogController {
  STARLANE_COMPONENT(CantPlayLevelDialogController, GenericDialogController)
 public:
  using GenericDialogController::Show;
  virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text);
  // It waits hidden until a locked level is tapped.
  void onStart() override;
  // Its one button closes it.
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
