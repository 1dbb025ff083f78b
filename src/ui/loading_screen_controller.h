#pragma once
// LoadingScreenController: the screen between two scenes.
//
// A leaving screen names its target in nextSceneName, may ask for an
// interstitial on the way, and loads "LoadingScene". This stand-in loads the
// target at once; the waits, the progress display and the ads come with the
// loading flow.
//
// Every scene change of the screens goes through LoadScene, which never loads
// a scene outside the build list: that logs an error and goes to the title,
// or to the first scene while the game has no title.

#include "engine/core/class_state.h"
#include "ui/screen_controller.h"

#include <string>
#include <string_view>

namespace starlane {

class LoadingScreenController : public ScreenController {
  STARLANE_COMPONENT(LoadingScreenController, ScreenController)
 public:
  std::string firstSceneName = "TitleScene";

  static inline std::string nextSceneName;
  static inline bool isFirstTime = true;
  static inline bool shouldShowInterstitial = false;
  static inline float interstitialWaitTimeInSeconds = 2;

  static void declareFields(eng::FieldList& f);
  void onCreate() override {}
  void onStart() override;

  // Loads a scene of the build list at the end of this frame (see above).
  static void LoadScene(std::string_view name);
  // Leaves through "LoadingScene" for `target`.
  static void LoadThroughLoadingScene(const std::string& target, bool showInterstitial = false);

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
