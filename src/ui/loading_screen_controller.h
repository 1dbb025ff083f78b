#pragma once
// LoadingScreenController: the screen between two scenes.
//
// A leaving screen names its target in nextSceneName, may ask for an
// interstitial on the way, and loads "LoadingScene". The loading screen counts
// a few frames, waits until it has been up for a second (so the change never
// flickers), then loads the target in the background while its bar shows the
// progress. An interstitial request is consumed by the next loading screen,
// shown or not, and never carried to a later one.
//
// Every scene change of the screens goes through LoadScene / LoadInBackground,
// which never load a scene outside the build list: that logs an error and goes
// to the title, or to the first scene while the game has no title.

#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/screen_controller.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Animator;
struct AsyncLoad;
class SceneObject;
}  // namespace eng

namespace starlane {

class ProgressBar;

class LoadingScreenController : public ScreenController {
  STARLANE_COMPONENT(LoadingScreenController, ScreenController)
 public:
  int counter = 10;
  std::string firstSceneName = "TitleScene";
  eng::Ref<eng::SceneObject> icon;
  eng::Ref<ProgressBar> progressBar;
  eng::Ref<eng::Animator> progressBarAnimator;  // optional: never runs ahead of the load
  bool isWaitingToShowInterstitial = false;
  float startTimeSeconds = 0;

  static inline std::string nextSceneName;
  static inline bool isFirstTime = true;
  static inline bool shouldShowInterstitial = false;
  static inline float interstitialWaitTimeInSeconds = 2;

  static void declareFields(eng::FieldList& f);
  void onCreate() override {}
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;

  // The background load once it has begun; null before. Shared with the engine.
  const std::shared_ptr<eng::AsyncLoad>& asyncLoad() const { return async_; }

  // Loads a scene of the build list at the end of this frame (see above).
  static void LoadScene(std::string_view name);
  // Starts loading a scene of the build list in the background (see above);
  // null when there is nothing to load.
  static std::shared_ptr<eng::AsyncLoad> LoadInBackground(std::string_view name);
  // Leaves through "LoadingScene" for `target`.
  static void LoadThroughLoadingScene(const std::string& target, bool showInterstitial = false);
  // The scene LoadScene would load for `name`: itself when listed, else the fallback; empty when none.
  static std::string ListedSceneFor(std::string_view name);

 private:
  eng::Routine LoadRoutine();
  std::shared_ptr<eng::AsyncLoad> async_;

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
