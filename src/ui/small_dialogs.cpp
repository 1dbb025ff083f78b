/*
 * Fills in the shared dialog's text and turns button clicks into the closed message.
 */
#include "ui/small_dialogs.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "ui/generic_button.h"

namespace starlane {

void YesNoDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) {
  GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  // Hiding leaves isYes alone, so the answer can still be read after the dialog closes.
  if (!shouldShow) return;
  isYes = false;
  SetText(text);
}

void YesNoDialogController::HandleButtonClick(GenericButton* button) {
  const std::string name = button ? button->object().name() : std::string();
  eng::Log::info("YesNoDialogController::HandleButtonClick {}", name);
  // Any other button, or none, counts as a no. Set before the message, whose receiver reads it.
  isYes = name == "YesButton";
  SendClosedMessage();
}

void MessageDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string& text) {
  GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  SetText(text);
}

void MessageDialogController::onStart() {
  StartDialog();
  HideWithoutAnimation();
}

void MessageDialogController::HandleButtonClick(GenericButton* /*button*/) {
  // This overload leaves the text as it is.
  Show(false, false);
  SendClosedMessage();
}

}  // namespace starlane
