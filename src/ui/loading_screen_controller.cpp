#include "ui/loading_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>

namespace starlane {

void LoadingScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("firstSceneName", &LoadingScreenController::firstSceneName);
}

void LoadingScreenController::onStart() {
  if (nextSceneName.empty()) nextSceneName = firstSceneName;
  eng::Log::info("LoadingScreenController nextSceneName={} shouldShowInterstitial={}", nextSceneName,
                 shouldShowInterstitial);
  // No ads yet: a request is dropped here, never carried to a later screen.
  shouldShowInterstitial = false;
  isFirstTime = false;
  LoadScene(nextSceneName);
}

void LoadingScreenController::LoadScene(std::string_view name) {
  const std::vector<std::string>& build = eng::Engine::current().buildList();
  auto listed = [&](std::string_view n) { return std::find(build.begin(), build.end(), n) != build.end(); };
  if (listed(name)) {
    eng::Scenes::load(name);
    return;
  }
  if (build.empty()) {
    eng::Log::error("LoadingScreenController: no scene \"{}\" in the build list, and the list is empty", name);
    return;
  }
  const std::string fallback = listed("TitleScene") ? std::string("TitleScene") : build.front();
  eng::Log::error("LoadingScreenController: no scene \"{}\" in the build list; loading \"{}\"", name, fallback);
  eng::Scenes::load(fallback);
}

void LoadingScreenController::LoadThroughLoadingScene(const std::string& target, bool showInterstitial) {
  nextSceneName = target;
  if (showInterstitial) shouldShowInterstitial = true;
  LoadScene("LoadingScene");
}

void LoadingScreenController::resetClassState() {
  nextSceneName.clear();
  isFirstTime = true;
  shouldShowInterstitial = false;
  interstitialWaitTimeInSeconds = 2;
}

}  // namespace starlane
