#pragma once
// AdMobListener: the ad adapter's frame step. It acts on the network's events
// (AdMobController::ProcessNetworkEvents) and on the flags they leave: the
// app-open ad's close, the reload signals of the rewarded ads, and a banner
// that finished loading after the game asked to hide it. One instance lives
// for the run.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace starlane {

class AdMobListener : public eng::Component {
  STARLANE_COMPONENT(AdMobListener, eng::Component)
 public:
  // Early, so the screens' frame steps see the network's news of the last frame.
  static constexpr int kExecutionOrder = -40;

  static inline eng::Ref<AdMobListener> instance;
  static inline bool shouldLoadAppOpenAd = false;
  static inline bool shouldHandleAppOpenAdClosed = false;
  static inline bool shouldLoadInterstitialAd = false;
  static inline bool shouldLoadRewardedBasedVideoAd = false;
  static inline bool shouldLoadRewardInterstitialAd = false;
  static inline int appOpenLoadRequestCount = 0;

  void onCreate() override;
  void onUpdate() override;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
