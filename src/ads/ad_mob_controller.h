#pragma once
// AdMobController: the ad adapter. It initialises the ad network on first
// use, builds requests that carry the player's consent choice, and loads,
// shows, hides and disposes the banner, the interstitial, the rewarded video
// and the rewarded interstitial, with its own rules against loading too often
// and against showing stale ads. When ads appear is the screens' pacing
// (ads/ad_pacing_screen.h); app-open ads are AdMobAppOpenAdManager's.
//
// The network answers with events. They are only recorded when they arrive;
// AdMobListener's frame step hands them to ProcessNetworkEvents, which does
// the follow-up (flags, dropping failed ads, telling the dialogs) on the
// frame thread, so a network that answers from inside a request never
// re-enters the adapter.
//
// All state and operations are class-wide. The component, placed with the
// other ad objects in the first scene, registers itself and lives for the
// run; later copies remove their objects.

#include "ads/ad_network.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "progress/ad_feature_switches.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starlane {

class InterstitialWaitCanvas;

class AdMobController : public eng::Component {
  STARLANE_COMPONENT(AdMobController, eng::Component)
 public:
  static inline int numOfTimesFullscreenIsLoaded = 0;
  static inline bool hasShownTheCurrentlyLoadedInterstitial = true;
  static inline bool isRewardVideoLoaded = false;
  static inline bool isRewardVideoShown = false;
  static inline bool isRewardVideoCompleted = false;
  static inline float idleTimeLimitInSeconds = 7200;
  static inline eng::Ref<InterstitialWaitCanvas> pleaseWaitCanvas;
  static inline bool USE_ADAPTIVE_BANNER = true;
  static inline bool isInitialized = false;
  static inline AdHandle bannerView = 0;
  static inline AdHandle interstitial = 0;
  // Game time of the last request of each kind.
  static inline float lastBannerTimestamp = 0;
  static inline float lastInterstitialTimestamp = 0;
  static inline float lastRewardVideoRequestTimestamp = 0;
  static inline float lastRewardInterstitialRequestTimestamp = 0;
  // Wall-clock (UTC milliseconds) of the last request of each kind.
  static inline std::int64_t lastBannerLoadTime = 0;
  static inline std::int64_t lastInterstitialLoadTime = 0;
  static inline std::int64_t lastRewardVideoLoadTime = 0;
  static inline std::int64_t lastRewardInterstitialLoadTime = 0;
  static inline int expirationDurationInHours = 2;
  static inline bool isInterstitialOpen = false;
  static inline std::string outputMessage;
  static inline bool isBannerLoaded = false;
  static inline AdHandle rewardBasedVideo = 0;
  static inline AdHandle rewardInterstitialAd = 0;
  static inline bool isRewardInterstitialAdLoaded = false;
  static inline bool isRewardInterstitialAdShown = false;
  static inline bool isRewardInterstitialAdCompleted = false;
  static inline std::string npa = "1";  // "1": non-personalised ads; "0": personalised allowed
  static inline bool isBannerSetToVisibleByApp = false;
  static inline bool setChildDirected = false;
  // Test devices are registered only in test builds (without NDEBUG), whatever these say.
  static inline bool TEST_MODE = false;
  static inline bool ADD_TEST_DEVICES_IN_NON_TEST_MODE = false;
  static inline bool TEST_MODE_USE_TEST_AD_IDS = false;
  static inline std::string CONTENT_RATING = "T";
  static inline bool& ENABLE_APP_OPEN_ADS = AdFeatureSwitches::ENABLE_APP_OPEN_ADS;
  static inline bool& ENABLE_REWARDED_INTERSTITIAL_ADS = AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS;
  static inline bool& ENABLE_REWARDED_VIDEO_ADS = AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS;
  static inline bool USE_SEND_MESSAGETO_SIGNAL_LOAD_NEW_AD = false;
  static inline bool shouldLoadInterstitialAdSignalReceived = false;
  static inline bool shouldLoadRewardedBasedVideoAdSignalReceived = false;
  static inline bool shouldLoadRewardInterstitialAdSignalReceived = false;
  static inline bool shouldHandleBannerAdReceived = false;
  static inline std::vector<std::string> testDevices;
  static inline eng::Ref<AdMobController> instance;
  static inline float audioVolume = 1;

  // 1 January 1998, what the load times start at.
  static constexpr std::int64_t kLongAgoUtcMs = 883612800000;

  void onCreate() override;

  // True once the network is initialised; every operation that needs it calls this.
  static bool Initialize();
  // Personalised ads are asked for only when the stored choice is exactly "pa".
  static void SetConsent(std::string_view consent);
  static AdRequest createAdRequest();

  // Interstitial.
  static void CreateFullscreen();
  static bool IsFullscreenLoaded();
  static bool IsFullscreenReady() { return IsFullscreenLoaded(); }
  static void ShowFullscreen();
  static bool IsInterstitialOpen();
  static void HideInterstitial() { DisposeInterstitial(); }
  static void DisposeInterstitial();

  // Banner: bottom and top.
  static void ShowBannerAd() { ShowBanner(false); }
  static void ShowTopBannerAd() { ShowBanner(true); }
  static void HideBannerAd();
  static void DisposeBannerAd();
  static float GetAdHeight() { return 0; }

  // Rewarded video.
  static void CreateRewardBasedVideo();
  static bool IsRewardVideoReady();
  static void ShowRewardVideo();
  static void DisposeRewardBasedVideo();

  // Rewarded interstitial.
  static void CreateRewardBasedInterstitial();
  static bool IsRewardInterstitialReady();
  static void ShowRewardInterstitialAd();
  static void DisposeRewardInterstitial();

  static void DisposeAllAds();
  static void SetVolume(float volume);
  static void SetChildDirected(bool flag) { setChildDirected = flag; }

  static bool HasBannerExpired() { return expired(lastBannerLoadTime); }
  static bool HasInterstitialExpired() { return expired(lastInterstitialLoadTime); }
  static bool HasRewardVideoExpired() { return expired(lastRewardVideoLoadTime); }
  static bool HasRewardInterstitialExpired() { return expired(lastRewardInterstitialLoadTime); }

  // The please-wait overlay.
  static void SetWaitMessage(const std::string& message, const std::string& waitMessage);
  static bool HasWaitOverlay();
  static bool ShowWaitOverlay();
  static void HideWaitOverlay();

  // The unit ids in use (test units in test mode).
  static std::string BannerUnitId();
  static std::string InterstitialUnitId();
  static std::string RewardedUnitId();
  static std::string RewardedInterstitialUnitId();

  // Acts on the network's events recorded since the last call (AdMobListener, once a frame).
  static void ProcessNetworkEvents();
  // The listener every request of the adapter (and of the app-open manager) hands the network.
  static AdNetworkListener& networkListener();

 private:
  struct PendingEvent {
    AdHandle ad;
    AdEvent event;
    std::string message;
  };
  class Recorder;
  static inline std::vector<PendingEvent> pendingEvents_;

  static void ShowBanner(bool top);
  static void RequestBanner(bool top);
  static void RequestInterstitial();
  static void RequestRewardBasedVideo();
  static void RequestRewardBasedInterstitial();
  static InterstitialWaitCanvas* GetPleaseWaitCanvas();
  static bool expired(std::int64_t loadTimeUtcMs);
  static void handleEvent(const PendingEvent& e);
  static void closeRewardVideo();

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
