/*
 * Carries the game from one scene to the next and guards scene changes against names missing from
 * the build list. Static fields hold the target and the interstitial request, so they outlast the
 * screen that set them. On the loading screen, onStart settles the request, onUpdate holds back
 * while an interstitial is due or open, and then the frame counter starts LoadRoutine. That
 * routine fills async_, from which later updates drive the bar and its animation. LoadScene and
 * LoadInBackground both resolve names through ListedSceneFor.
 */
#include "ui/loading_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "ui/progress_bar.h"
#include "ui/util.h"

#include <algorithm>
#include <cmath>

namespace starlane {

void LoadingScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("counter", &LoadingScreenController::counter)
      .add("firstSceneName", &LoadingScreenController::firstSceneName)
      .add("icon", &LoadingScreenController::icon)
      .add("progressBar", &LoadingScreenController::progressBar)
      .add("progressBarAnimator", &LoadingScreenController::progressBarAnimator);
}

void LoadingScreenController::onStart() {
  // The target is not cleared after use, so firstSceneName applies only until some screen names
  // one; loading this scene again without a new name repeats the last target.
  if (nextSceneName.empty()) nextSceneName = firstSceneName;
  eng::Log::info("LoadingScreenController nextSceneName={} shouldShowInterstitial={}", nextSceneName,
                 shouldShowInterstitial);
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  startTimeSeconds = eng::Time::realtimeSinceStartup();
  if (progressBar) progressBar->SetRange(0, 100);
  // Both branches clear the request, which is how it is used up even when no interstitial can be
  // shown.
  if (shouldShowInterstitial && CanShowInterstitial(false)) {
    eng::Log::info("LoadingScreenController shouldShowInterstitial={} CanShowInterstitial is true",
                   shouldShowInterstitial);
    HideBannerAd();
    isWaitingToShowInterstitial = true;
    shouldShowInterstitial = false;
    if (icon) icon->setActive(false);
  } else {
    shouldShowInterstitial = false;
    isWaitingToShowInterstitial = false;
  }
}

void LoadingScreenController::onUpdate() {
  ScreenController::onUpdate();  // a resized window gets its view fitted again
  if (isWaitingToShowInterstitial) {
    if (eng::Time::realtimeSinceStartup() - startTimeSeconds > interstitialWaitTimeInSeconds) {
      isWaitingToShowInterstitial = false;
      shouldShowInterstitial = false;
      ShowInterstitial();
    }
    // The counter stands still during the wait, so neither the ads setup nor the load begins
    // before it ends.
    return;
  }
  if (IsInterstitialOpen()) return;
  if (icon) icon->setActive(true);
  if (async_ && !async_->isDone) {
    if (progressBar) progressBar->SetValue(async_->progress * 100 + 10);
    eng::Log::info("async.progress={} isDone={}", async_->progress, async_->isDone);
    if (progressBarAnimator) {
      const float normalized = progressBarAnimator->currentState().normalizedTime;
      // Keeps the fraction of the current loop: 2.25 becomes 0.25. With progress at 0.2 the
      // animator is then paused, and it runs again once progress reaches 0.25.
      const float t = normalized - std::floor(normalized);
      progressBarAnimator->setEnabled(t <= async_->progress);
      eng::Log::info("animTimeNormalized={}", t);
      if (t > 0.85f) async_->allowSceneActivation = true;
    }
  }
  --counter;
  // The counter goes on falling below 1, so the equality starts the routine just once. From 10
  // that is the ninth counted update; a start value below 2 would skip it.
  if (counter == 1) startRoutine(LoadRoutine());
  // Reached on the fourth counted update from 10, and only for the first loading screen, as
  // isFirstTime is static. A start value below 7 would miss it.
  if (counter == 6 && isFirstTime) {
    SetupAds();
    isFirstTime = false;
  }
}

eng::Routine LoadingScreenController::LoadRoutine() {
  const float shown = eng::Time::realtimeSinceStartup() - startTimeSeconds;
  // Tops the display up to one second of real time: after 0.3 seconds it waits 0.7 more.
  if (shown < 1) co_await eng::waitRealSeconds(1 - shown);
  async_ = LoadInBackground(nextSceneName);
}

std::string LoadingScreenController::ListedSceneFor(std::string_view name) {
  const std::vector<std::string>& build = eng::Engine::current().buildList();
  auto listed = [&](std::string_view n) { return std::find(build.begin(), build.end(), n) != build.end(); };
  if (listed(name)) return std::string(name);
  // Has to come before the fallback, because front() on an empty vector is undefined.
  if (build.empty()) {
    eng::Log::error("LoadingScreenController: no scene \"{}\" in the build list, and the list is empty", name);
    return {};
  }
  std::string fallback = listed("TitleScene") ? std::string("TitleScene") : build.front();
  eng::Log::error("LoadingScreenController: no scene \"{}\" in the build list; loading \"{}\"", name, fallback);
  return fallback;
}

void LoadingScreenController::LoadScene(std::string_view name) {
  const std::string scene = ListedSceneFor(name);
  if (!scene.empty()) eng::Scenes::load(scene);
}

std::shared_ptr<eng::AsyncLoad> LoadingScreenController::LoadInBackground(std::string_view name) {
  const std::string scene = ListedSceneFor(name);
  // A null result leaves async_ empty, and onUpdate then skips its progress part.
  if (scene.empty()) return nullptr;
  return eng::Scenes::loadAsync(scene);
}

void LoadingScreenController::LoadThroughLoadingScene(const std::string& target, bool showInterstitial) {
  nextSceneName = target;
  // Passing false does not withdraw a request made earlier; it leaves the flag alone.
  if (showInterstitial) shouldShowInterstitial = true;
  LoadScene("LoadingScene");
}

// These values repeat the initialisers in the class, so a changed default has to be changed in
// both places.
void LoadingScreenController::resetClassState() {
  nextSceneName.clear();
  isFirstTime = true;
  shouldShowInterstitial = false;
  interstitialWaitTimeInSeconds = 2;
}

void LoadingScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ScreenController::AdjustPositions();
}

}  // namespace starlane
