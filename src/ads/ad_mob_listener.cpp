/*
 * Does the ad adapter's follow-up once a frame: first the recorded network events, then the
 * class-wide flags that wait for action. Each flag is cleared when it is acted on. At most one
 * reload signal is served per frame, and without GenericGameSettings no reload is requested.
 */
#include "ads/ad_mob_listener.h"

#include "ads/ad_mob_app_open_ad_manager.h"
#include "ads/ad_mob_controller.h"
#include "ads/ad_pacing_screen.h"
#include "core/run_singleton.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/generic_game_settings.h"

#include <algorithm>

namespace starlane {

void AdMobListener::onCreate() { claimRunSingleton(instance, *this); }

void AdMobListener::onUpdate() {
  // Runs first so that flags raised by these events are handled in this same frame.
  AdMobController::ProcessNetworkEvents();

  if (shouldHandleAppOpenAdClosed) {
    for (AdPacingScreen* screen : eng::World::findObjectsOfType<AdPacingScreen>()) screen->OnAppOpenAdClosed();
    shouldHandleAppOpenAdClosed = false;
  }

  GenericGameSettings* settings = GenericGameSettings::instance.get();
  AdMobAppOpenAdManager* manager = AdMobAppOpenAdManager::existing();
  if (!manager && settings && settings->allowAppOpenAds) manager = &AdMobAppOpenAdManager::Instance();

  // A signal that loses its turn in this chain stays set for a later frame. Without a manager the
  // app-open signal waits too, but does not hold up the others.
  if (manager && AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived) {
    AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = false;
    // With an interval of 3, signal 1 may load, 2 and 3 are only counted, 4 resets the count and 5
    // may load again.
    ++appOpenLoadRequestCount;
    if (appOpenLoadRequestCount == 1 && settings && !GenericGameSettings::onlyLoadAppOpenAdInSetupAdFunction)
      manager->LoadAd();
    if (appOpenLoadRequestCount > GenericGameSettings::appOpenLoadInterval) appOpenLoadRequestCount = 0;
  } else if (AdMobController::shouldLoadRewardInterstitialAdSignalReceived) {
    AdMobController::shouldLoadRewardInterstitialAdSignalReceived = false;
    if (settings && !GenericGameSettings::onlyLoadRewardedInterstitialAdInSetupAdFunction)
      AdMobController::CreateRewardBasedInterstitial();
  } else if (AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived) {
    AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived = false;
    if (settings && !GenericGameSettings::onlyLoadRewardedVideoAdInSetupAdFunction)
      AdMobController::CreateRewardBasedVideo();
  }

  if (AdMobController::shouldHandleBannerAdReceived) {
    eng::Log::info("AdMobListener banner received, wanted={}", AdMobController::isBannerSetToVisibleByApp);
    // A banner that loads after the game asked to hide it is hidden now.
    if (!AdMobController::isBannerSetToVisibleByApp) AdMobController::HideBannerAd();
    AdMobController::shouldHandleBannerAdReceived = false;
  }
}

void AdMobListener::resetClassState() {
  instance.reset();
  shouldLoadAppOpenAd = shouldHandleAppOpenAdClosed = shouldLoadInterstitialAd = false;
  shouldLoadRewardedBasedVideoAd = shouldLoadRewardInterstitialAd = false;
  appOpenLoadRequestCount = 0;
}

}  // namespace starlane
