#pragma once
// OptionsDialogController: sound and music switches, their volumes, full
// screen, restart and quit. Showing it pauses the game; hiding it resumes.
//
// The volume sliders take the focus like buttons: left and right step the
// focused slider by a tenth, up and down move on.

#include "engine/core/ref.h"
#include "ui/generic_dialog_controller.h"

namespace starlane {

class SliderBar;
class ToggleButton;

class OptionsDialogController : public GenericDialogController {
  STARLANE_COMPONENT(OptionsDialogController, GenericDialogController)
 public:
  eng::Ref<ToggleButton> mSoundToggle;
  eng::Ref<ToggleButton> mMusicToggle;
  eng::Ref<ToggleButton> mFullscreenToggle;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  using GenericDialogController::Show;
  virtual void Show(bool shouldShow);
  void TurnOnSound(bool shouldTurnOn);
  void TurnOnMusic(bool shouldTurnOn);
  void TriggerUnpause();

  void HandleButtonPreClick(GenericButton* button) override;
  void HandleButtonClick(GenericButton* button) override;
  bool HandleTabbingLeft(GenericButton* button) override { return stepSlider(button, -1); }
  bool HandleTabbingRight(GenericButton* button) override { return stepSlider(button, +1); }

 private:
  bool stepSlider(GenericButton* button, int direction);
  void findToggles();
};

}  // namespace starlane
