/*
 * Copies the game's ad permissions into AdFeatureSwitches when the run's single instance is
 * created.
 */
#include "progress/generic_game_settings.h"

#include "core/run_singleton.h"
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
  // Returning before the copies keeps a component that fails the claim from overwriting the
  // switches.
  if (!claimRunSingleton(instance, *this)) {
    eng::Log::info("Destroying GenericGameSettings");
    return;
  }
  // This permission is a static field, unlike the two below, which belong to the instance and are
  // listed in declareFields.
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = allowRewardedVideoAds;
  AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS = allowRewardedInterstitialAds;
  AdFeatureSwitches::ENABLE_APP_OPEN_ADS = allowAppOpenAds;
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
