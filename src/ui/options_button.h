#pragma once
// OptionsButton: opens the options dialog. The screen opens it from its
// HandleButtonClick for "OptionsButton"; every click counts as valid, so a
// hurried tap during play still opens it.

#include "engine/core/ref.h"
#include "ui/rubber_button.h"

namespace starlane {

class OptionsButton : public RubberButton {
  STARLANE_COMPONENT(OptionsButton, RubberButton)
 public:
  eng::Ref<eng::SceneObject> optionsDialog;

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("optionsDialog", &OptionsButton::optionsDialog);
  }
  void onCreate() override;
  bool IsValidClick() override { return true; }
  void DoneZoomOut() override;
};

// CloseDialogButton: closes the dialog it names when its squeeze ends.
class CloseDialogButton : public RubberButton {
  STARLANE_COMPONENT(CloseDialogButton, RubberButton)
 public:
  eng::Ref<eng::SceneObject> dialog;

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("dialog", &CloseDialogButton::dialog);
  }
  void DoneZoomOut() override;
};

}  // namespace starlane
