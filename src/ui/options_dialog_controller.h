#pragma once
// OptionsDialogController: sound and music switches, their volumes, full
// screen, the controls page, restart and quit. Showing it pauses the game;
// hiding it resumes.
//
// The controls page ("ControlsPage", a child kept inactive) takes the
// dialog's place while it is open: the dialog's own buttons are put away
// until Escape, pad B or the closing dialog brings them back.
//
// The volume sliders take the focus like buttons: left and right step the
// focused slider by a tenth, up and down move on.

#include "engine/core/ref.h"
#include "ui/generic_dialog_controller.h"

#include <vector>

namespace starlane {

class ControlsPage;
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
  void ShowControls(bool shouldShow);
  bool ControlsShown() const { return !mHiddenForControls.empty(); }

  void HandleButtonPreClick(GenericButton* button) override;
  void HandleButtonClick(GenericButton* button) override;
  bool HandleTabbingLeft(GenericButton* button) override { return stepSlider(button, -1); }
  bool HandleTabbingRight(GenericButton* button) override { return stepSlider(button, +1); }

 private:
  bool stepSlider(GenericButton* button, int direction);
  void findToggles();

  eng::Ref<ControlsPage> mControlsPage;
  std::vector<eng::Ref<eng::SceneObject>> mHiddenForControls;
};

}  // namespace starlane
