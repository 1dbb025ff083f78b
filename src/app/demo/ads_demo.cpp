/*
 * Drives the ad calls by hand: onStart sets the switches and test mode, then has ads created and
 * loaded, and onUpdate turns key presses or autoShow into calls to show(). That method puts up the
 * wanted kind if it can and records this in shown_, except for the banner, which has a flag of its
 * own. shown_ ends the autoShow retries and lets onUpdate call SetupAds while no interstitial is
 * open.
 */
#include "app/demo/ads_demo.h"

#include "ads/ad_mob_app_open_ad_manager.h"
#include "ads/ad_mob_controller.h"
#include "ads/house_ad_network.h"
#include "ads/house_ad_style.h"
#include "ads/house_ad_view.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "progress/ad_feature_switches.h"

namespace starlane {

void AdsDemo::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("autoShow", &AdsDemo::autoShow);
}

void AdsDemo::onStart() {
  // Every kind is on here, from the network's published test units.
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = true;
  AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS = true;
  AdFeatureSwitches::ENABLE_APP_OPEN_ADS = true;
  AdMobController::TEST_MODE_USE_TEST_AD_IDS = true;
  AdMobController::TEST_MODE = true;
  StartScreen();
  AdMobController::CreateRewardBasedInterstitial();
  AdMobAppOpenAdManager& appOpen = AdMobAppOpenAdManager::Instance();
  AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS = true;
  appOpen.LoadAd();
  // The banner is asked for here, once, because show() toggles it: asked again on each update it
  // would go on, off, on.
  if (autoShow == "banner") show("banner");
}

void AdsDemo::show(const std::string& what) {
  // This branch stores the result of the call, so it can also set shown_ back to false; the other
  // branches only set it to true.
  if (what == "interstitial") shown_ = ShowInterstitial(true);
  else if (what == "rewarded" && IsRewardAdAvailable()) ShowRewardAd(), shown_ = true;
  else if (what == "rewardedInterstitial" && IsRewardInterstitialAdAvailable()) ShowRewardInterstitialAd(), shown_ = true;
  else if (what == "appOpen" && AdMobAppOpenAdManager::Instance().CanShowAppOpenAd())
    AdMobAppOpenAdManager::Instance().ShowAdIfAvailable(), shown_ = true;
  else if (what == "overlay" && IsInterstitialAvailable()) {
    SetInterstitialWaitMesssage("Great flying!", "Please wait");
    ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(1.5f);
    shown_ = true;
  } else if (what == "banner") {
    banner_ = !banner_;
    if (banner_) ShowBannerAd(true);
    else HideBannerAd();
  }
}

void AdsDemo::onUpdate() {
  ScreenController::onUpdate();
  // An ad that is not ready leaves shown_ false, so the next update asks again.
  if (!autoShow.empty() && autoShow != "banner" && !shown_) show(autoShow);
  using eng::Input;
  if (Input::getKeyDown("1")) show("interstitial");
  if (Input::getKeyDown("2")) show("rewarded");
  if (Input::getKeyDown("3")) show("rewardedInterstitial");
  if (Input::getKeyDown("4")) show("appOpen");
  if (Input::getKeyDown("5")) show("overlay");
  if (Input::getKeyDown("b")) show("banner");
  // Ready again for the next card once this one is gone.
  if (shown_ && !AdMobController::IsInterstitialOpen()) SetupAds();
}

void AdsDemo::onGui() {
  if (HouseAdNetwork* n = HouseAdView::network(); n && n->openCard()) return;
  namespace hs = house_style;
  // Laid out for a height of 720 and scaled: at 1080 k is 1.5, so 18 becomes 27 and y is 1035.
  const float h = static_cast<float>(eng::Screen::height()), k = h / 720.0f;
  hs::text("1 interstitial   2 rewarded   3 rewarded interstitial   4 app open   5 overlay   B banner",
           {static_cast<float>(eng::Screen::width()) * 0.5f, h - 30 * k}, 18 * k, hs::kBorder, false);
}

void registerAdsDemoComponents(eng::ComponentRegistry& registry) { registry.add<AdsDemo>(); }

}  // namespace starlane
