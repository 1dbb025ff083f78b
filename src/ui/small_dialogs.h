#pragma once
// The small dialogs: the yes/no question and the one-button messages.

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

// A message with one button, which closes it. It waits hidden until shown.
class MessageDialogController : public GenericDialogController {
  STARLANE_COMPONENT(MessageDialogController, GenericDialogController)
 public:
  using GenericDialogController::Show;
  virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text);
  void onStart() override;
  void HandleButtonClick(GenericButton* button) override;
};

// Tells why a level cannot be played yet; shown when a locked level is tapped.
class CantPlayLevelDialogController : public MessageDialogController {
  STARLANE_COMPONENT(CantPlayLevelDialogController, MessageDialogController)
};

}  // namespace starlane
