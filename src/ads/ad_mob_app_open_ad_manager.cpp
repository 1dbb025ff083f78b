/*
 * Runs the life of a single app-open ad: LoadAd asks the network for one, OnAdEvent moves the
 * handle from loading_ to ad once it has loaded, and ShowAdIfAvailable shows it if the age and
 * pause rules allow. An ad already held stays in place until its replacement has loaded. Times are
 * UTC milliseconds. Closing the ad starts the pause and raises flags that ask for the next load.
 */
#include "ads/ad_mob_app_open_ad_manager.h"

#include "ads/ad_mob_controller.h"
#include "ads/ad_mob_listener.h"
#include "ads/zu_ad_settings.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <string>

namespace starlane {

namespace {
constexpr std::int64_t kMinute = 60 * 1000;
std::int64_t appOpenNow() { return eng::Time::utcNowMs(); }
}  // namespace

AdMobAppOpenAdManager& AdMobAppOpenAdManager::Instance() {
  // GetConfig runs on creation, so a switch turned on before the first Instance() call is turned
  // off again by it.
  if (!instance_) {
    instance_ = std::make_unique<AdMobAppOpenAdManager>();
    instance_->GetConfig();
  }
  return *instance_;
}

void AdMobAppOpenAdManager::GetConfig() { ENABLE_APP_OPEN_ADS = false; }

bool AdMobAppOpenAdManager::IsAdAvailable() const {
  // 30,000 ms must pass after a dismissal. While lastDisplayTime is still 0 the difference is
  // huge, so the first ad is not held back.
  if (appOpenNow() - lastDisplayTime < kMinute / 2 || !ad) return false;
  return appOpenNow() - loadTime < 4 * 60 * kMinute;
}

void AdMobAppOpenAdManager::LoadAd() {
  if (!AdMobController::isInitialized || !ENABLE_APP_OPEN_ADS) return;
  eng::Log::info("AdMobAppOpenAdManager::LoadAd");
  const std::string unit = AdMobController::TEST_MODE ? ZuAdSettings::TestAppOpenId : ZuAdSettings::AdMobAndroidAppOpenId;
  if (unit.empty()) return;
  // An ad older than 20 minutes is replaced early, although IsAdAvailable accepts it for up to 4
  // hours.
  if (ad && appOpenNow() - loadTime < 20 * kMinute) return;
  if (isShowingAd) return;
  AdNetwork& network = AdNetwork::current();
  if (loading_) network.destroy(loading_);
  loading_ = network.load(AdFormat::AppOpen, unit, AdMobController::createAdRequest(),
                          &AdMobController::networkListener());
}

bool AdMobAppOpenAdManager::CanShowAppOpenAd() const {
  const bool can = ENABLE_APP_OPEN_ADS && IsAdAvailable() && !isShowingAd && ad;
  eng::Log::info("AdMobAppOpenAdManager::CanShowAppOpenAd {}", can);
  return can;
}

void AdMobAppOpenAdManager::ShowAdIfAvailable() {
  if (!CanShowAppOpenAd()) return;
  AdNetwork::current().show(ad);
}

void AdMobAppOpenAdManager::DisposeAd() {
  if (!ENABLE_APP_OPEN_ADS) return;
  if (ad) AdNetwork::current().destroy(ad);
  ad = 0;
  isShowingAd = false;
}

void AdMobAppOpenAdManager::OnAdEvent(AdHandle handle, AdEvent event, std::string_view message) {
  switch (event) {
    case AdEvent::Loaded:
      // A load that LoadAd has since replaced no longer matches loading_ and must not displace the
      // current ad.
      if (handle != loading_) return;
      if (ad && ad != handle) AdNetwork::current().destroy(ad);
      ad = handle;
      loading_ = 0;
      loadTime = appOpenNow();
      break;
    case AdEvent::FailedToLoad:
      eng::Log::info("AdMobAppOpenAdManager load failed: {}", message);
      if (handle == loading_) loading_ = 0;
      break;
    case AdEvent::Opening: isShowingAd = true; break;
    case AdEvent::Closed:
      eng::Log::info("AdMobAppOpenAdManager dismissed");
      DisposeAd();
      isShowingAd = false;  // also when the switch went off meanwhile
      ad = 0;
      lastDisplayTime = appOpenNow();
      if (AdMobListener::instance) AdMobListener::shouldHandleAppOpenAdClosed = true;
      shouldLoadAppOpenAdSignalReceived = true;
      break;
    case AdEvent::FailedToShow:
      eng::Log::info("Failed to present the ad (reason: {})", message);
      ad = 0;
      isShowingAd = false;
      break;
    case AdEvent::EarnedReward: break;
  }
}

}  // namespace starlane
