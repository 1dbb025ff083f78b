#pragma once
// GDPRDialogScreen: the consent dialog as a dialog of the screens: its page
// buttons' clicks go to the GDPRDialogController beside it, and while a page
// shows it counts as the visible dialog, so keys and Escape reach only it.
// Escape (or pad B) on the confirmation page goes back to the question.

#include "engine/core/ref.h"
#include "ui/generic_dialog_controller.h"

namespace starlane {

class GDPRDialogController;
class GDPRDialog;

class GDPRDialogScreen : public GenericDialogController {
  STARLANE_COMPONENT(GDPRDialogScreen, GenericDialogController)
 public:
  eng::Ref<GDPRDialogController> consent;  // the one beside it when not set

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void HandleButtonClick(GenericButton* button) override;

 private:
  void focusFirstButtonOf(GDPRDialog* page);
  eng::Ref<GDPRDialog> focusedPage_;
};

}  // namespace starlane
