#pragma once
// AdMobAppOpenAdManager: loads and holds one app-open ad (a full-screen ad for
// the moment the player comes back to the game) with its own freshness rules.
//
// As the game ships the feature is dormant: the manager switches itself off
// when it is created and no app-open unit is configured, so nothing is ever
// loaded or shown. Tests switch it on to check the rules.

#include "ads/ad_network.h"
#include "engine/core/class_state.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace starlane {

class AdMobAppOpenAdManager {
 public:
  std::int64_t lastDisplayTime = 0;  // UTC ms: when an app-open ad was last dismissed
  std::int64_t loadTime = 0;         // UTC ms: when the current ad finished loading
  static inline bool ENABLE_APP_OPEN_ADS = false;
  AdHandle ad = 0;
  float appOpenAdsPercentOfChanceOfShowing = 0;
  bool isShowingAd = false;
  static inline bool shouldLoadAppOpenAdSignalReceived = false;

  // The manager, made on first use. Valid until the class state is reset (tests).
  static AdMobAppOpenAdManager& Instance();
  // The manager if one was made, else null.
  static AdMobAppOpenAdManager* existing() { return instance_.get(); }

  void GetConfig();
  bool IsAdAvailable() const;
  void LoadAd();
  bool CanShowAppOpenAd() const;
  void ShowAdIfAvailable();
  void DisposeAd();

  // Whether the handle is this manager's (loaded or still loading).
  bool owns(AdHandle handle) const { return handle != 0 && (handle == ad || handle == loading_); }
  // The network's event for one of its ads, on the frame thread (AdMobController).
  void OnAdEvent(AdHandle handle, AdEvent event, std::string_view message);

  static constexpr std::string_view kTestUnitId = "ca-app-pub-3940256099942544/3419835294";

 private:
  AdHandle loading_ = 0;
  static inline std::unique_ptr<AdMobAppOpenAdManager> instance_;
  static void resetClassState() {
    instance_.reset();
    ENABLE_APP_OPEN_ADS = false;
    shouldLoadAppOpenAdSignalReceived = false;
  }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
