#include "progress/generic_game_settings.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/ad_feature_switches.h"

namespace starlane {

void GenericGameSettings::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("allowAppOpenAds", &GenericGameSettings::allowAppOpenAds)
      .add("allowRewardedInterstitialAds", &GenericGameSettings::allowRewardedInterstitialAds);
}

void GenericGameSettings::onCreate() {
  if (instance && instance.get() != this) {
    eng::Log::info("Destroying GenericGameSettings");
    eng::World::destroy(&object());
    return;
  }
  instance = this;
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = allowRewardedVideoAds;
  AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS = allowRewardedInterstitialAds;
  AdFeatureSwitches::ENABLE_APP_OPEN_ADS = allowAppOpenAds;
  eng::World::dontDestroyOnLoad(&object());
}

void GenericGameSettings::resetClassState() {
  instance.reset();
  allowRewardedVideoAds = false;
  onlyLoadAppOpenAdInSetupAdFunction = false;
  onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
  onlyLoadRewardedVideoAdInSetupAdFunction = false;
  appOpenLoadInterval = 0;
}

}  // namespace starlane
