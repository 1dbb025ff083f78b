#pragma once
// FirstScreenController: the scene every run starts in.
//
// It holds the start-up until the player has answered the consent question,
// counts `counter` frames, waits until a second of game time has passed since
// it started (the splash never just flashes) and loads "TitleScene" in the
// background, its bar showing the progress.
//
// A new player is asked by the consent dialog; the wait ends with the answer,
// or as soon as no consent dialog is live (the server switched the question
// off, the dialog could not be made), so no one is ever stuck here.

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/screen_controller.h"

#include <memory>

namespace eng {
struct AsyncLoad;
}

namespace starlane {

class ProgressBar;

class FirstScreenController : public ScreenController {
  STARLANE_COMPONENT(FirstScreenController, ScreenController)
 public:
  int counter = 40;
  bool awaitingGDPRChoice = false;
  eng::Ref<ProgressBar> progressBar;
  int afterLoadCountdown = 10;
  float startTimeSeconds = 0;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;

  // The consent dialog's answer ends the wait (and the ads are asked for again).
  void OnGDPRChanged() override;

  const std::shared_ptr<eng::AsyncLoad>& asyncLoad() const { return async_; }

 private:
  eng::Routine CheckConsent();
  eng::Routine LoadRoutine();
  std::shared_ptr<eng::AsyncLoad> async_;
};

}  // namespace starlane
