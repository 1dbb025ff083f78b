#pragma once
// AdPacingScreen: the ad rules every screen follows; the base of the ui's
// ScreenController. It decides when the banner shows or hides, when an
// interstitial may appear (not in the first 120 s of real time, then at most
// one per 180 s of game time), how a please-wait overlay can precede one, and
// how the banner comes back after the application returns from the
// background or after a full-screen ad. The actual ads are AdMobController's.
//
// The pacing state is class-wide, so its rules hold across scenes. Delayed
// steps are deferred calls by method name on the screen, so a screen cancels
// them by name.

#include "engine/core/class_state.h"
#include "engine/core/component.h"

#include <cstdint>
#include <string>

namespace starlane {

class AdPacingScreen : public eng::Component {
  STARLANE_COMPONENT(AdPacingScreen, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static inline bool isFirstScene = true;
  static inline std::int64_t startupTime = 0;  // UTC milliseconds of the run's first screen
  static inline double MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN = 20;
  static inline double MIN_SECONDS_BETWEEN_APP_OPEN_ADS = 20;
  static inline int afterPauseCountdownBeforeShowingAppOpenAd = 0;
  static inline bool showBannertAdAfterLostFocusDelayInvoked = false;
  static inline float pauseStartTimeInSeconds = 0;  // real time
  static inline bool wasShowingInterstitialBeforeLostFocus = false;
  static inline float durationBeforeCanShowInterstitialInSeconds = 120;  // real time
  static inline float delayPerInterstitialInSeconds = 180;               // game time
  static inline int iosBannerAdNetwork = 0;
  static inline float lastInterstitialDisplayTimeInSeconds = 0;  // game time; 0 = none yet
  static inline float lastBannerAdDisplayTimeInSeconds = 0;
  static inline float lastInterstitialLoadRequestTimeInSeconds = 0;
  static inline bool bannerAdWasOnBeforeAppOpen = false;
  static inline bool bannerAdWasOn = false;
  static inline bool wasShowingAppOpen = false;
  static inline bool isPolicyBrowserOpen = false;

  bool shouldHandlePause = false;  // only such screens react to the background
  std::string interstitialWaitOverlayMessage;
  std::string interstitialWaitOverlayWaitMessage = "Please wait";

  static void declareFields(eng::FieldList& f);

  // Creation bookkeeping every screen runs: the run's start time, the overlay texts, the browser flag.
  void CreateAdScreen();

  void SetupAds();
  bool CanShowInterstitial(bool shouldIgnoreLastDisplayTime);
  bool ShowInterstitial() { return ShowInterstitial(false); }
  bool ShowInterstitial(bool shouldIgnoreLastDisplayTime);
  static bool IsInterstitialAvailable();
  static bool IsInterstitialOpen();
  static void HideInterstitial();
  static void CreateFullscreenAd();
  static void CreateRewardBasedVideo();

  void ShowBannerAd(bool shouldBeOnTop);
  void HideBannerAd();
  void DisposeBannerAd();
  void CallShowBannerAd() { ShowBannerAd(true); }
  void InvokeShowBannerAd(float delayInSeconds);
  static void SetBannerAdWasVisibleFlag(bool isVisible);
  virtual void ShowBannertAdAfterLostFocusDelay();

  void SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage);
  void ShowInterstitialWaitOverlay();
  virtual void HideInterstitialWaitOverlay();
  static bool HasInterstitialWaitOverlay();
  void ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float overlayDurationInSeconds);
  virtual void ShowInterstitialAfterWaitOverlay();
  void CancelShowInterstitialWaitOverlay();
  static void SendInterstitialClosedMessage();

  static bool IsRewardAdAvailable();
  static bool IsRewardInterstitialAdAvailable();
  void ShowRewardAd();
  void ShowRewardInterstitialAd();
  void DisposeAllAds();

  static void SetPolicyBrowserIsOpen(bool isOpen);
  // The consent and privacy buttons of the screens: the banner goes first.
  void OnGDPRButtonClicked();
  void OpenPrivacyPolicy();
  static void onBrowserClosed();
  // The consent choice changed: every ad is dropped and asked for again under it.
  virtual void OnGDPRChanged();

  void onAppPause(bool paused) override;

  // App-open ads.
  bool CanShowAppOpenAd();
  virtual void ShowAppOpenAd();
  virtual void OnAppOpenAdClosed();
  virtual void ShowBannertAdAfterAppOpenAdDelay();
  virtual void ShowSplashScreen();
  virtual void HideSplashScreen();
  virtual void LoadSplashScreen() {}

 private:
  // Hides the banner but keeps the wish to see it again, for a full-screen ad.
  void hideBannerForFullscreenAd();
  static void stopAllAudio();

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
