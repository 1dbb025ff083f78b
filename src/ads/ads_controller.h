#pragma once
// AdsController: whether an ad covers the screen, for screens that must not
// act on a tap meant for the ad (the level buttons). The adapter sets
// isAdVisible while a full-screen ad is up, and isRewardedAdPlaying while
// that ad is a rewarded one (buttons that would pay out twice wait for it).
//
// StubAdsController: the second ad network slot; it never has an ad.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace starlane {

class AdsController : public eng::Component {
  STARLANE_COMPONENT(AdsController, eng::Component)
 public:
  static inline eng::Ref<AdsController> instance;
  static inline bool isAdVisible = false;
  static inline bool isRewardedAdPlaying = false;

  void onCreate() override;

 private:
  static void resetClassState() {
    instance.reset();
    isAdVisible = false;
    isRewardedAdPlaying = false;
  }
  STARLANE_CLASS_STATE(resetClassState);
};

class StubAdsController {
 public:
  static bool IsFullscreenLoaded() { return false; }
  static void LoadFullscreen() {}
  static void ShowFullscreen() {}
  static void HideBannerAd() {}
  static void ShowTopBannerAd() {}
  static void ShowBannerAd() {}
};

}  // namespace starlane
