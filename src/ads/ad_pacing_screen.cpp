/*
 * Decides when a screen's ads may appear and leaves loading and showing to AdMobController.
 * Interstitials must pass the time limits kept here; rewarded ads skip those limits but restart
 * the gap between ads. Full-screen ads hide the banner and stop the audio, and the banner returns
 * through delayed messages. The class-wide flags bannerAdWasOn and
 * wasShowingInterstitialBeforeLostFocus carry the banner's state and the cause of a pause across
 * onAppPause. HideBannerAd clears the first of them, so code that wants the banner back sets it
 * again afterwards.
 */
#include "ads/ad_pacing_screen.h"

#include "ads/ad_mob_app_open_ad_manager.h"
#include "ads/ad_mob_controller.h"
#include "ads/ad_mob_listener.h"
#include "ads/ads_controller.h"
#include "ads/consent_dialog_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/policy_link.h"
#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace starlane {

// The names that invoke and cancelInvoke use below as strings are all listed here; rename a
// method, its entry and those strings together.
STARLANE_MESSAGES(AdPacingScreen, STARLANE_MSG(ShowBannertAdAfterLostFocusDelay),
                  STARLANE_MSG(ShowBannertAdAfterAppOpenAdDelay), STARLANE_MSG(ShowInterstitialAfterWaitOverlay),
                  STARLANE_MSG(HideInterstitialWaitOverlay), STARLANE_MSG(ShowAppOpenAd),
                  STARLANE_MSG(HideSplashScreen), STARLANE_MSG(OnGDPRChanged))

namespace {
// Gaps since the last full-screen ad are measured in game time, the start-up wait and the time
// spent away in real time. Compare a stamp only with the clock it was taken from.
float pacingGameTime() { return eng::Time::time(); }
float pacingRealTime() { return eng::Time::realtimeSinceStartup(); }
}  // namespace

void AdPacingScreen::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("shouldHandlePause", &AdPacingScreen::shouldHandlePause)
      .add("interstitialWaitOverlayMessage", &AdPacingScreen::interstitialWaitOverlayMessage)
      .add("interstitialWaitOverlayWaitMessage", &AdPacingScreen::interstitialWaitOverlayWaitMessage);
}

void AdPacingScreen::CreateAdScreen() {
  interstitialWaitOverlayMessage.clear();
  interstitialWaitOverlayWaitMessage = "Please wait";
  // Only the first scene of the run stamps the start, so later scenes do not restart the wait that
  // CanShowAppOpenAd applies.
  if (isFirstScene) {
    isFirstScene = false;
    startupTime = eng::Time::utcNowMs();
  }
  isPolicyBrowserOpen = false;
}

// Safe to call often only as far as AdMobController's own loading rules allow; the time kept here
// is logged and holds nothing back.
void AdPacingScreen::SetupAds() {
  const float now = pacingRealTime();
  eng::Log::info("ScreenController::SetupAds {} s since the last", now - lastInterstitialLoadRequestTimeInSeconds);
  lastInterstitialLoadRequestTimeInSeconds = now;
  AdMobController::CreateFullscreen();
  AdMobController::CreateRewardBasedVideo();
}

// With `ignore` set the two time limits are skipped, but the listener and a loaded ad are still
// required. This is more than a query: it may show the second slot's ad, and then answers false.
bool AdPacingScreen::CanShowInterstitial(bool ignore) {
  // Without the listener nobody would see the ad close, and a screen waiting on it would wait for ever.
  if (!AdMobListener::instance) {
    eng::Log::info("ScreenController::CanShowInterstitial false: no ad listener");
    return false;
  }
  if (!ignore) {
    if (pacingRealTime() < durationBeforeCanShowInterstitialInSeconds) {
      eng::Log::info("ScreenController::CanShowInterstitial false: too soon after start");
      return false;
    }
    // A stamp of 0 means no full-screen ad has counted yet. With the default gap of 180 s, an ad
    // shown at game time 300 blocks the next until 480.
    if (lastInterstitialDisplayTimeInSeconds != 0 &&
        pacingGameTime() - lastInterstitialDisplayTimeInSeconds < delayPerInterstitialInSeconds) {
      eng::Log::info("ScreenController::CanShowInterstitial false: too soon after the last");
      return false;
    }
  }
  if (AdMobController::IsFullscreenLoaded()) {
    eng::Log::info("ScreenController::CanShowInterstitial true");
    return true;
  }
  // The second slot never has an ad; asked first so the game's random numbers are left alone.
  if (StubAdsController::IsFullscreenLoaded() && eng::Random::range(0, 100) < 80) {
    StubAdsController::ShowFullscreen();
    return false;
  }
  const bool loaded = AdMobController::IsFullscreenLoaded();
  eng::Log::info("ScreenController::CanShowInterstitial {}", loaded);
  return loaded;
}

// The banner's state is read before HideBannerAd and written back after it, because that call
// clears bannerAdWasOn; otherwise the banner would not return after the ad.
void AdPacingScreen::hideBannerForFullscreenAd() {
  const bool wanted = AdMobController::isBannerSetToVisibleByApp;
  HideBannerAd();
  bannerAdWasOn = wanted;
}

void AdPacingScreen::stopAllAudio() {
  if (MusicManager* music = MusicManager::mInstance.get()) music->StopMusic();
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->StopAllSounds();
}

bool AdPacingScreen::ShowInterstitial(bool ignore) {
  if (!CanShowInterstitial(ignore)) return false;
  const float t = pacingGameTime();
  if (!AdMobController::IsFullscreenLoaded()) {
    AdMobController::CreateFullscreen();
    return false;
  }
  // Pending timers are dropped so that none of them goes off while the ad is up.
  cancelInvoke("ShowAppOpenAd");
  cancelInvoke("HideSplashScreen");
  cancelInvoke("ShowBannertAdAfterLostFocusDelay");
  hideBannerForFullscreenAd();
  stopAllAudio();
  // Set before the ad is shown, because onAppPause reads it to tell a pause caused by an ad from
  // the player leaving the game.
  wasShowingInterstitialBeforeLostFocus = true;
  AdMobController::ShowFullscreen();
  lastInterstitialDisplayTimeInSeconds = t;
  return true;
}

bool AdPacingScreen::IsInterstitialAvailable() { return AdMobController::IsFullscreenLoaded(); }
bool AdPacingScreen::IsInterstitialOpen() { return AdMobController::IsInterstitialOpen(); }
void AdPacingScreen::HideInterstitial() { AdMobController::HideInterstitial(); }
void AdPacingScreen::CreateFullscreenAd() { AdMobController::CreateFullscreen(); }
void AdPacingScreen::CreateRewardBasedVideo() { AdMobController::CreateRewardBasedVideo(); }

// ---- banner ----------------------------------------------------------------

void AdPacingScreen::ShowBannerAd(bool top) {
  cancelInvoke("ShowBannertAdAfterLostFocusDelay");
  // While the policy browser is open the request is dropped, not postponed.
  if (isPolicyBrowserOpen) return;
  // Just after a full-screen ad the banner is put off by 2.1 s instead of shown. Clearing the ad
  // flag here lets the retry, which clears the other flag itself, get through.
  if (showBannertAdAfterLostFocusDelayInvoked || wasShowingInterstitialBeforeLostFocus) {
    wasShowingInterstitialBeforeLostFocus = false;
    bannerAdWasOn = true;
    invoke("ShowBannertAdAfterLostFocusDelay", 2.1f);
    return;
  }
  lastBannerAdDisplayTimeInSeconds = pacingGameTime();
  if (top)
    AdMobController::ShowTopBannerAd();
  else
    AdMobController::ShowBannerAd();
}

// Also forgets that the banner should come back: the timer is cancelled and bannerAdWasOn cleared.
// A caller that only hides it for a while must set the flag again afterwards.
void AdPacingScreen::HideBannerAd() {
  cancelInvoke("ShowBannertAdAfterLostFocusDelay");
  bannerAdWasOn = false;
  AdMobController::HideBannerAd();
  eng::Log::info("ScreenController::HideBannerAd");
  lastBannerAdDisplayTimeInSeconds = 0;
}

void AdPacingScreen::DisposeBannerAd() {
  HideBannerAd();
  AdMobController::DisposeBannerAd();
}

// The banner appears only if bannerAdWasOn is still set when the delay ends. Cancelling first
// keeps a single timer pending.
void AdPacingScreen::InvokeShowBannerAd(float delay) {
  cancelInvoke("ShowBannertAdAfterLostFocusDelay");
  invoke("ShowBannertAdAfterLostFocusDelay", delay);
}

void AdPacingScreen::SetBannerAdWasVisibleFlag(bool /*isVisible*/) { bannerAdWasOn = true; }

void AdPacingScreen::ShowBannertAdAfterLostFocusDelay() {
  // Must be cleared before ShowBannerAd, which would otherwise see it set and postpone the banner
  // again every 2.1 s.
  showBannertAdAfterLostFocusDelayInvoked = false;
  if (bannerAdWasOn) ShowBannerAd(true);
}

// ---- wait overlay -------------------------------------------------------------

void AdPacingScreen::SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage) {
  interstitialWaitOverlayMessage = message;
  interstitialWaitOverlayWaitMessage = waitMessage;
}

void AdPacingScreen::ShowInterstitialWaitOverlay() {
  HideBannerAd();
  // The text belongs to each screen but the overlay is shared, so it is handed over before every
  // show.
  AdMobController::SetWaitMessage(interstitialWaitOverlayMessage, interstitialWaitOverlayWaitMessage);
  AdMobController::ShowWaitOverlay();
}

void AdPacingScreen::HideInterstitialWaitOverlay() { AdMobController::HideWaitOverlay(); }
bool AdPacingScreen::HasInterstitialWaitOverlay() { return AdMobController::HasWaitOverlay(); }

// A second call while one is pending restarts the delay, so only one interstitial follows.
void AdPacingScreen::ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float d) {
  cancelInvoke("ShowInterstitialAfterWaitOverlay");
  ShowInterstitialWaitOverlay();
  invoke("ShowInterstitialAfterWaitOverlay", d);
}

void AdPacingScreen::ShowInterstitialAfterWaitOverlay() {
  cancelInvoke("ShowInterstitialAfterWaitOverlay");
  cancelInvoke("HideInterstitialWaitOverlay");
  // The time limits apply here, so the overlay may end without an ad. When one is shown, the
  // overlay stays a further second to cover its opening.
  if (ShowInterstitial(false)) {
    invoke("HideInterstitialWaitOverlay", 1);
  } else {
    // The waiting dialog goes on as if an interstitial had closed.
    HideInterstitialWaitOverlay();
    SendInterstitialClosedMessage();
  }
}

// Unlike a failed show, this sends no closed message, so listeners waiting for one hear nothing
// from here.
void AdPacingScreen::CancelShowInterstitialWaitOverlay() {
  cancelInvoke("ShowInterstitialAfterWaitOverlay");
  HideInterstitialWaitOverlay();
}

void AdPacingScreen::SendInterstitialClosedMessage() {
  for (InterstitialAdListener* l : eng::World::findObjectsOfType<InterstitialAdListener>()) l->OnInterstitialClosed();
}

// ---- rewarded ------------------------------------------------------------------

bool AdPacingScreen::IsRewardAdAvailable() { return AdMobController::IsRewardVideoReady(); }
bool AdPacingScreen::IsRewardInterstitialAdAvailable() { return AdMobController::IsRewardInterstitialReady(); }

// Ask IsRewardAdAvailable first: the banner, audio and time stamp change here whether or not an ad
// is ready. Shown at game time 500, it holds interstitials back until 680 with the default gap.
void AdPacingScreen::ShowRewardAd() {
  hideBannerForFullscreenAd();
  wasShowingInterstitialBeforeLostFocus = true;
  lastInterstitialDisplayTimeInSeconds = pacingGameTime();  // a rewarded ad counts as an interstitial
  stopAllAudio();
  AdMobController::ShowRewardVideo();
}

// Takes the same steps as ShowRewardAd, so ask IsRewardInterstitialAdAvailable first.
void AdPacingScreen::ShowRewardInterstitialAd() {
  hideBannerForFullscreenAd();
  wasShowingInterstitialBeforeLostFocus = true;
  lastInterstitialDisplayTimeInSeconds = pacingGameTime();
  stopAllAudio();
  AdMobController::ShowRewardInterstitialAd();
}

void AdPacingScreen::DisposeAllAds() {
  // Hiding first also cancels the delayed banner, which could otherwise ask for a new one after
  // everything is disposed.
  HideBannerAd();
  AdMobController::DisposeAllAds();
}

// ---- browser and consent --------------------------------------------------------

void AdPacingScreen::SetPolicyBrowserIsOpen(bool isOpen) {
  eng::Log::info("ScreenController::SetPolicyBrowserIsOpen {}", isOpen);
  isPolicyBrowserOpen = isOpen;
  if (isOpen)
    if (AdPacingScreen* screen = eng::World::findObjectOfType<AdPacingScreen>()) screen->HideBannerAd();
}

void AdPacingScreen::OnGDPRButtonClicked() {
  HideBannerAd();
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
  GDPRDialogController::CreateInstance(true);
}

void AdPacingScreen::OpenPrivacyPolicy() {
  HideBannerAd();
  PolicyLink::OpenLink();
}

// Only lifts the block on banners. Opening the browser cleared bannerAdWasOn, so a screen has to
// ask for the banner again.
void AdPacingScreen::onBrowserClosed() { isPolicyBrowserOpen = false; }

// Loaded ads were requested under the old consent choice, so all are dropped and requested afresh.
// The banner stays hidden until a screen asks for it.
void AdPacingScreen::OnGDPRChanged() {
  DisposeAllAds();
  SetupAds();
  HideBannerAd();
}

// ---- background and foreground ----------------------------------------------------

void AdPacingScreen::onAppPause(bool paused) {
  if (!shouldHandlePause) return;
  eng::Log::info("ScreenController::OnApplicationPause {} wasShowingInterstitialBeforeLostFocus={} bannerAdWasOn={}",
                 paused, wasShowingInterstitialBeforeLostFocus, bannerAdWasOn);
  if (paused) {
    pauseStartTimeInSeconds = pacingRealTime();
    cancelInvoke("ShowAppOpenAd");
    cancelInvoke("ShowInterstitialAfterWaitOverlay");
    // If an ad caused the pause, the banner is already hidden and bannerAdWasOn holds its earlier
    // state, so that value is kept across the hide. Otherwise the state is taken from
    // AdMobController before hiding.
    if (wasShowingInterstitialBeforeLostFocus) {
      const bool keep = bannerAdWasOn;
      HideBannerAd();
      bannerAdWasOn = keep;
    } else {
      const bool wanted = AdMobController::isBannerSetToVisibleByApp;
      HideBannerAd();
      bannerAdWasOn = wanted;
      ShowSplashScreen();
    }
    return;
  }
  // Coming back counts as a full-screen ad: returning at game time 400 blocks interstitials until
  // 580 with the default gap.
  lastInterstitialDisplayTimeInSeconds = pacingGameTime();
  // After more than two hours away the loaded ads are dropped. This also clears bannerAdWasOn, so
  // the banner is not brought back below.
  if (pacingRealTime() - pauseStartTimeInSeconds > 7200) DisposeAllAds();
  HideInterstitialWaitOverlay();
  cancelInvoke("ShowInterstitialAfterWaitOverlay");
  cancelInvoke("HideInterstitialWaitOverlay");
  cancelInvoke("ShowAppOpenAd");
  cancelInvoke("HideSplashScreen");
  // AdMobListener picks this signal up in its frame step. Returning from an ad does not raise it.
  if (!wasShowingInterstitialBeforeLostFocus) AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
  if (bannerAdWasOn) {
    cancelInvoke("ShowBannertAdAfterLostFocusDelay");
    showBannertAdAfterLostFocusDelayInvoked = false;
    // After an ad the banner waits 5.1 s, otherwise 3.1 s. A ShowBannerAd call meanwhile replaces
    // the longer timer with its own 2.1 s: made 1 s after the return, it brings the banner at 3.1
    // s.
    if (wasShowingInterstitialBeforeLostFocus) {
      wasShowingInterstitialBeforeLostFocus = false;
      invoke("ShowBannertAdAfterLostFocusDelay", 5.1f);
      showBannertAdAfterLostFocusDelayInvoked = true;
    } else {
      invoke("ShowBannertAdAfterLostFocusDelay", 3.1f);
    }
  }
}

// ---- app-open ads --------------------------------------------------------------------

bool AdPacingScreen::CanShowAppOpenAd() {
  // Wall-clock milliseconds turned into seconds: 15000 ms after the start gives 15, below the
  // default 20, so the answer is false.
  const double sinceStart = static_cast<double>(eng::Time::utcNowMs() - startupTime) / 1000.0;
  if (sinceStart < MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN) {
    eng::Log::info("ScreenController::CanShowAppOpenAd false: too soon after start");
    return false;
  }
  if (lastInterstitialDisplayTimeInSeconds != 0 &&
      pacingGameTime() - lastInterstitialDisplayTimeInSeconds < MIN_SECONDS_BETWEEN_APP_OPEN_ADS)
    return false;
  // Asking does not create the manager; until one exists the answer is false.
  AdMobAppOpenAdManager* m = AdMobAppOpenAdManager::existing();
  return m && m->CanShowAppOpenAd();
}

void AdPacingScreen::ShowAppOpenAd() { eng::Log::info("ScreenController::ShowAppOpenAd"); }
void AdPacingScreen::ShowSplashScreen() { eng::Log::info("ScreenController::ShowSplashScreen"); }
void AdPacingScreen::HideSplashScreen() { eng::Log::info("ScreenController::HideSplashScreen"); }

void AdPacingScreen::OnAppOpenAdClosed() {
  wasShowingAppOpen = false;
  cancelInvoke("HideSplashScreen");
  HideSplashScreen();
  // The flag set here makes ShowBannerAd postpone once more: unless something clears it sooner,
  // the message fires after 3.1 s, waits another 2.1 s, and the banner shows about 5.2 s after the
  // close.
  if (bannerAdWasOnBeforeAppOpen) {
    cancelInvoke("ShowBannertAdAfterAppOpenAdDelay");
    showBannertAdAfterLostFocusDelayInvoked = true;
    invoke("ShowBannertAdAfterAppOpenAdDelay", 3.1f);
  }
}

void AdPacingScreen::ShowBannertAdAfterAppOpenAdDelay() {
  if (!bannerAdWasOnBeforeAppOpen) return;
  // Cleared before showing, so a repeated message does nothing.
  bannerAdWasOnBeforeAppOpen = false;
  ShowBannerAd(true);
}

// Puts the limits back to their defaults as well as the stamps and flags, so limits changed during
// a run do not carry over.
void AdPacingScreen::resetClassState() {
  isFirstScene = true;
  startupTime = 0;
  MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN = 20;
  MIN_SECONDS_BETWEEN_APP_OPEN_ADS = 20;
  afterPauseCountdownBeforeShowingAppOpenAd = 0;
  showBannertAdAfterLostFocusDelayInvoked = false;
  pauseStartTimeInSeconds = 0;
  wasShowingInterstitialBeforeLostFocus = false;
  durationBeforeCanShowInterstitialInSeconds = 120;
  delayPerInterstitialInSeconds = 180;
  lastInterstitialDisplayTimeInSeconds = 0;
  lastBannerAdDisplayTimeInSeconds = 0;
  lastInterstitialLoadRequestTimeInSeconds = 0;
  bannerAdWasOnBeforeAppOpen = bannerAdWasOn = wasShowingAppOpen = isPolicyBrowserOpen = false;
}

}  // namespace starlane
