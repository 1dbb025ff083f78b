#pragma once
// GenericGameSettings: which kinds of ad the game asks for, and when the ad
// listener loads them. One instance, placed in the first scene, lives for the
// whole run; it hands its switches to the ad adapter once, when created, so
// later changes of these fields do not reach the adapter.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace starlane {

class GenericGameSettings : public eng::Component {
  STARLANE_COMPONENT(GenericGameSettings, eng::Component)
 public:
  static inline eng::Ref<GenericGameSettings> instance;
  static inline bool allowRewardedVideoAds = false;
  static inline bool onlyLoadAppOpenAdInSetupAdFunction = false;
  static inline bool onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
  static inline bool onlyLoadRewardedVideoAdInSetupAdFunction = false;
  static inline int appOpenLoadInterval = 0;

  bool allowAppOpenAds = false;
  bool allowRewardedInterstitialAds = false;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
