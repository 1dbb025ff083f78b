#include "ui/first_screen_controller.h"

#include "ads/consent_dialog_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "ui/loading_screen_controller.h"
#include "ui/progress_bar.h"
#include "ui/util.h"

namespace starlane {

void FirstScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("counter", &FirstScreenController::counter)
      .add("progressBar", &FirstScreenController::progressBar)
      .add("afterLoadCountdown", &FirstScreenController::afterLoadCountdown);
}

void FirstScreenController::onStart() {
  eng::Time::setTimeScale(1);  // its wait runs on game time, whatever scene left it
  startTimeSeconds = eng::Time::time();
  eng::Log::info("FirstScreenController");
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  // The frame rate stays 60 on the desktop, whatever a screen asks.
  if (progressBar) progressBar->SetRange(0, 100);
  awaitingGDPRChoice = true;
  startRoutine(CheckConsent());
}

eng::Routine FirstScreenController::CheckConsent() {
  awaitingGDPRChoice = !GDPRDialogController::CheckIfPlayerHasMadeChoice();
  if (awaitingGDPRChoice) GDPRDialogController::CreateInstance(true);
  co_await eng::nextFrame();
}

void FirstScreenController::OnGDPRChanged() {
  Super::OnGDPRChanged();
  awaitingGDPRChoice = false;
}

void FirstScreenController::onUpdate() {
  ScreenController::onUpdate();  // a resized window gets its view fitted again
  if (async_) {
    eng::Log::info("async.progress={} isDone={} allowSceneActivation={}", async_->progress, async_->isDone,
                   async_->allowSceneActivation);
    if (progressBar) progressBar->SetValue(async_->progress * 100 + 10);
    if (async_->isDone) --afterLoadCountdown;
  }
  // A new player must never be held here for good: the wait also ends when
  // no dialog is left to answer (none could be made, or it left without a choice).
  if (awaitingGDPRChoice && (GDPRDialogController::playerHasMadeChoice || !GDPRDialogController::IsLive())) {
    eng::Log::info("FirstScreenController: the wait for consent is over");
    awaitingGDPRChoice = false;
  }
  if (awaitingGDPRChoice) return;
  if (counter > 0 && --counter == 0) startRoutine(LoadRoutine());
}

eng::Routine FirstScreenController::LoadRoutine() {
  const float shown = eng::Time::time() - startTimeSeconds;
  if (shown < 1) co_await eng::waitSeconds(1 - shown);
  async_ = LoadingScreenController::LoadInBackground("TitleScene");
}

void FirstScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ScreenController::AdjustPositions();
}

}  // namespace starlane
