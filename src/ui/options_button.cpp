/*
 * Both buttons override the last step of the squeeze: OptionsButton only logs there, while
 * CloseDialogButton hides its dialog and then deactivates it.
 */
#include "ui/options_button.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ui/generic_dialog_controller.h"

namespace starlane {

void OptionsButton::onCreate() {
  RubberButton::onCreate();
  // A dialog set beforehand is kept; the name is a fallback.
  if (!optionsDialog) optionsDialog = eng::World::find("OptionsDialog");
}

void OptionsButton::DoneZoomOut() { eng::Log::info("OptionsButton:DoneZoomOut"); }

void CloseDialogButton::DoneZoomOut() {
  eng::Log::info("CloseDialogButton::OnMouseDown");
  eng::SceneObject* d = dialog.get();
  if (!d) return;
  if (auto* controller = d->getComponent<GenericDialogController>()) controller->HideWithoutAnimation();
  d->setActive(false);
}

}  // namespace starlane
