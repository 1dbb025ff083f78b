/*
 * Keeps one ad in each of four formats as a network handle plus flags, and decides when it is
 * requested, reused, shown or thrown away. A request runs Initialize, destroys the old handle and
 * stores the new one; the network answers through a Recorder that only queues.
 * ProcessNetworkEvents has to be called to work that queue off, and until then no event takes
 * effect. Events are matched by handle: one that fits none of the four slots goes to the app-open
 * manager if it owns the ad, and is dropped otherwise. The state is static and outlives any one
 * controller object.
 */
#include "ads/ad_mob_controller.h"

#include "ads/ad_mob_app_open_ad_manager.h"
#include "ads/ad_mob_listener.h"
#include "ads/ads_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads/reward_ad_listener.h"
#include "ads/zu_ad_settings.h"
#include "core/run_singleton.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"
#include "progress/platform_settings.h"

namespace starlane {

namespace {
#ifdef NDEBUG
constexpr bool kAdTestBuild = false;
#else
constexpr bool kAdTestBuild = true;
#endif

// Two clocks are in use: game time in seconds spaces out requests and limits idling, while UTC
// milliseconds decide whether an ad has expired.
float adGameTime() { return eng::Time::time(); }
std::int64_t adUtcNow() { return eng::Time::utcNowMs(); }

// Calls fn on every Listener found in the world at that moment; with none there it does nothing.
template <class Listener, class Fn>
void forEachAdListener(Fn&& fn) {
  for (Listener* l : eng::World::findObjectsOfType<Listener>()) fn(*l);
}
}  // namespace

// Records what the network says; ProcessNetworkEvents acts on it.
class AdMobController::Recorder final : public AdNetworkListener {
 public:
  void onAdEvent(AdHandle ad, AdEvent event, std::string_view message) override {
    // Without a listener in the run nobody takes them; keep the newest, not all.
    constexpr std::size_t kMaxPending = 256;
    // At 256 waiting events the oldest is dropped to make room, so the queue never grows past that
    // size.
    if (pendingEvents_.size() >= kMaxPending) pendingEvents_.erase(pendingEvents_.begin());
    // The message is copied into a string because the event is handled later, when the viewed text
    // may be gone.
    pendingEvents_.push_back({ad, event, std::string(message)});
  }
};

// One recorder serves every load. As a function static it lives on through resetClassState, so the
// pointer handed to the network stays valid.
AdNetworkListener& AdMobController::networkListener() {
  static Recorder recorder;
  return recorder;
}

void AdMobController::onCreate() { claimRunSingleton(instance, *this); }

// The setup block runs once, but consent is read again on every call, so each request that starts
// here uses the saved choice of that moment. The result is always true by the time it returns.
bool AdMobController::Initialize() {
  // The desktop never asks for tracking permission: it counts as decided.
  if (!isInitialized) {
    eng::Log::info("AdMobController::Initialize");
    // Must come before testDevices is copied and before any unit id is read, since both come from
    // ZuAdSettings.
    ZuAdSettings::Load(PlatformSettings::current());
    AdNetwork& network = AdNetwork::current();
    network.initialize();
    // Test devices only in test builds, so a shipped game never registers one, whatever is switched.
    testDevices = ZuAdSettings::TestDevices;
    const bool useTestDevices = kAdTestBuild && (TEST_MODE || ADD_TEST_DEVICES_IN_NON_TEST_MODE);
    // An empty list is passed on purpose instead of skipping the call, so the network is told
    // explicitly that there are no test devices.
    network.setTestDevices(useTestDevices ? testDevices : std::vector<std::string>{});
    if (useTestDevices) eng::Log::info("AdMobController: {} test devices registered", testDevices.size());
    lastBannerLoadTime = lastInterstitialLoadTime = lastRewardVideoLoadTime = lastRewardInterstitialLoadTime =
        kLongAgoUtcMs;
    pleaseWaitCanvas = GetPleaseWaitCanvas();
    if (pleaseWaitCanvas) pleaseWaitCanvas->Hide();
    isInitialized = true;
  }
  // With nothing saved the fallback is "npa", which SetConsent turns into npa = "1".
  SetConsent(eng::Prefs::getString(pref_keys::kGdprNpa, "npa"));
  return isInitialized;
}

// Looks below the controller first, then in the whole world, and last at the canvas class's own
// instance. The result may be null, which is why the overlay methods check pleaseWaitCanvas.
InterstitialWaitCanvas* AdMobController::GetPleaseWaitCanvas() {
  if (instance)
    if (auto* c = instance->getComponentInChildren<InterstitialWaitCanvas>(true)) return c;
  if (auto* c = eng::World::findObjectOfType<InterstitialWaitCanvas>()) return c;
  return InterstitialWaitCanvas::instance.get();
}

void AdMobController::SetConsent(std::string_view consent) {
  // Only the exact text "pa" gives "0". Anything else, such as an empty string or "PA", gives "1",
  // so an unknown value falls on the restrictive side.
  npa = consent == "pa" ? "0" : "1";
  eng::Log::info("AdMobController::SetConsent npa={}", npa);
}

AdRequest AdMobController::createAdRequest() {
  AdRequest r;
  // The extra is sent only for "1"; for "0" the request carries no npa entry at all.
  if (npa == "1") r.extras.emplace_back("npa", "1");
  return r;
}

bool AdMobController::expired(std::int64_t loadTimeUtcMs) {
  // With a limit of 2 hours an ad expires once more than 2 * 3600 * 1000 = 7,200,000 ms have
  // passed; at exactly that age it still counts as good. The cast comes first so the product is
  // computed in 64 bits.
  return adUtcNow() - loadTimeUtcMs > static_cast<std::int64_t>(expirationDurationInHours) * 3600 * 1000;
}

std::string AdMobController::BannerUnitId() {
  // TEST_MODE_USE_TEST_AD_IDS alone picks between test and real units here and in the three
  // methods below; TEST_MODE has no say in it.
  return TEST_MODE_USE_TEST_AD_IDS ? ZuAdSettings::TestBannerId : ZuAdSettings::AdMobAndroidBannerId;
}
std::string AdMobController::InterstitialUnitId() {
  return TEST_MODE_USE_TEST_AD_IDS ? ZuAdSettings::TestInterstitialId : ZuAdSettings::AdMobAndroidInterstitialId;
}
std::string AdMobController::RewardedUnitId() {
  return TEST_MODE_USE_TEST_AD_IDS ? ZuAdSettings::TestRewardedId : ZuAdSettings::AdMobAndroidRewardedId;
}
std::string AdMobController::RewardedInterstitialUnitId() {
  return TEST_MODE_USE_TEST_AD_IDS ? ZuAdSettings::TestRewardedInterstitialId
                                   : ZuAdSettings::AdMobAndroidRewardedInterstitialId;
}

// ---- interstitial ----------------------------------------------------------

void AdMobController::CreateFullscreen() {
  // The count covers requests that follow each other within 180 s. Used ads are replaced while it
  // is 0 to 4, so after five requests in quick succession a used ad stays until more than 180 s
  // have passed since the last one.
  if (adGameTime() - lastInterstitialTimestamp > 180) numOfTimesFullscreenIsLoaded = 0;
  if (isInterstitialOpen) return;
  // A zero timestamp (nothing requested yet, or the ad was disposed) or a missing handle gets past
  // the count limit, because there is no ad to fall back on.
  if ((numOfTimesFullscreenIsLoaded <= 4 && hasShownTheCurrentlyLoadedInterstitial) || lastInterstitialTimestamp == 0 ||
      !interstitial) {
    RequestInterstitial();
    isInterstitialOpen = false;
    hasShownTheCurrentlyLoadedInterstitial = false;
    lastInterstitialTimestamp = adGameTime();
    lastInterstitialLoadTime = adUtcNow();
    ++numOfTimesFullscreenIsLoaded;
  }
}

void AdMobController::RequestInterstitial() {
  if (!Initialize()) return;
  AdNetwork& network = AdNetwork::current();
  // The old ad has to be destroyed before its handle is overwritten, as nothing else remembers it.
  if (interstitial) network.destroy(interstitial);
  interstitial = network.load(AdFormat::Interstitial, InterstitialUnitId(), createAdRequest(), &networkListener());
}

// More than a query: a loaded ad that has idled too long or expired is disposed here, so a false
// answer can also mean the handle is now 0.
bool AdMobController::IsFullscreenLoaded() {
  if (!interstitial) return false;
  const bool loaded = AdNetwork::current().isLoaded(interstitial);
  if (loaded && (adGameTime() - lastInterstitialTimestamp > idleTimeLimitInSeconds || HasInterstitialExpired())) {
    DisposeInterstitial();
    return false;
  }
  return loaded;
}

void AdMobController::ShowFullscreen() {
  // Never show an ad twice: a used one is replaced instead.
  if (hasShownTheCurrentlyLoadedInterstitial) {
    CreateFullscreen();
    return;
  }
  // Set before the loaded check, so a call that comes too early also marks the ad as used and the
  // next one goes to CreateFullscreen. A Loaded event handled in between clears the mark again.
  hasShownTheCurrentlyLoadedInterstitial = true;
  if (isInitialized && interstitial && AdNetwork::current().isLoaded(interstitial)) {
    isInterstitialOpen = true;
    AdNetwork::current().show(interstitial);
  } else {
    eng::Log::info("Interstitial is not ready yet.");
  }
}

bool AdMobController::IsInterstitialOpen() { return interstitial && isInterstitialOpen; }

void AdMobController::DisposeInterstitial() {
  if (!isInitialized) return;
  if (interstitial) AdNetwork::current().destroy(interstitial);
  interstitial = 0;
  // A destroyed ad sends no closed event: whoever waits on it is told here, or would wait for ever.
  if (isInterstitialOpen) {
    isInterstitialOpen = false;
    AdsController::isAdVisible = false;
    forEachAdListener<InterstitialAdListener>([](InterstitialAdListener& l) { l.OnInterstitialClosed(); });
  }
  // Together with the zero timestamp this makes the next CreateFullscreen request a new ad,
  // whatever the count says.
  hasShownTheCurrentlyLoadedInterstitial = true;
  lastInterstitialTimestamp = 0;
}

// ---- banner ------------------------------------------------------------------

void AdMobController::ShowBanner(bool top) {
  if (!Initialize()) return;
  // A stale banner is dropped first. That zeroes bannerView, so the code below ends up in
  // RequestBanner.
  if (bannerView && (adGameTime() - lastBannerTimestamp > idleTimeLimitInSeconds || HasBannerExpired())) {
    HideBannerAd();
    DisposeBannerAd();
  }
  // Has to follow the stale check, because HideBannerAd clears this flag.
  isBannerSetToVisibleByApp = true;
  if (isBannerLoaded && bannerView) {
    // The top argument matters only when a banner is requested; one that already exists keeps the
    // place it was loaded with.
    AdNetwork::current().show(bannerView);
  } else if (bannerView && lastBannerTimestamp != 0 && adGameTime() - lastBannerTimestamp < 60) {
    AdNetwork::current().show(bannerView);  // a load is under way
  } else {
    RequestBanner(top);
    lastBannerTimestamp = adGameTime();
    lastBannerLoadTime = adUtcNow();
  }
}

void AdMobController::RequestBanner(bool top) {
  if (!Initialize()) return;
  // The flag belonged to the old handle; left set, ShowBanner would take the new one for loaded.
  isBannerLoaded = false;
  AdNetwork& network = AdNetwork::current();
  if (bannerView) network.destroy(bannerView);
  AdRequest request = createAdRequest();
  request.atTop = top;
  bannerView = network.load(AdFormat::Banner, BannerUnitId(), request, &networkListener());
}

void AdMobController::HideBannerAd() {
  if (!isInitialized) return;
  eng::Log::info("AdMobController::HideBannerAd");
  isBannerSetToVisibleByApp = false;
  if (bannerView) AdNetwork::current().hide(bannerView);
}

void AdMobController::DisposeBannerAd() {
  if (!isInitialized) return;
  if (bannerView) {
    AdNetwork::current().hide(bannerView);
    AdNetwork::current().destroy(bannerView);
  }
  isBannerLoaded = false;
  // Withdraws a received signal not yet acted on, since its banner is gone.
  shouldHandleBannerAdReceived = false;
  bannerView = 0;
}

// ---- rewarded video -----------------------------------------------------------

void AdMobController::CreateRewardBasedVideo() {
  if (!ENABLE_REWARDED_VIDEO_ADS) return;
  RequestRewardBasedVideo();
}

void AdMobController::RequestRewardBasedVideo() {
  if (!ENABLE_REWARDED_VIDEO_ADS || !Initialize()) return;
  const std::string unit = RewardedUnitId();
  if (unit.empty()) return;
  AdNetwork& network = AdNetwork::current();
  // A loaded ad nobody has seen is kept without looking at its age; IsRewardVideoReady checks that
  // before it is shown.
  if (rewardBasedVideo && network.isLoaded(rewardBasedVideo) && !isRewardVideoShown) return;
  // The 30 s pause applies only while a handle exists, so after a failed load or a disposal the
  // next request goes out at once.
  if (rewardBasedVideo && adGameTime() - lastRewardVideoRequestTimestamp < 30) {
    eng::Log::info("AdMobController::RequestRewardBasedVideo cancelled bacuse it's too soon.");
    return;
  }
  // Also called for its side effect: a stale ad is disposed here, which leaves the handle at 0 and
  // nothing to destroy below.
  if (IsRewardVideoReady()) return;
  if (rewardBasedVideo) network.destroy(rewardBasedVideo);
  rewardBasedVideo = network.load(AdFormat::Rewarded, unit, createAdRequest(), &networkListener());
  lastRewardVideoRequestTimestamp = adGameTime();
  lastRewardVideoLoadTime = adUtcNow();
}

// Like IsFullscreenLoaded, this disposes a loaded ad that is too old and then answers false.
bool AdMobController::IsRewardVideoReady() {
  if (!ENABLE_REWARDED_VIDEO_ADS || !rewardBasedVideo) return false;
  const bool loaded = AdNetwork::current().isLoaded(rewardBasedVideo);
  if (loaded &&
      (HasRewardVideoExpired() || adGameTime() - lastRewardVideoRequestTimestamp > idleTimeLimitInSeconds)) {
    DisposeRewardBasedVideo();
    return false;
  }
  return loaded;
}

void AdMobController::ShowRewardVideo() {
  if (!ENABLE_REWARDED_VIDEO_ADS || !isInitialized || !IsRewardVideoReady()) return;
  isRewardVideoShown = true;
  AdNetwork::current().show(rewardBasedVideo);
}

void AdMobController::DisposeRewardBasedVideo() {
  eng::Log::info("AdMobController::DisposeRewardBasedVideo");
  if (!ENABLE_REWARDED_VIDEO_ADS) return;
  if (isInitialized && rewardBasedVideo) {
    AdNetwork::current().destroy(rewardBasedVideo);
    AdsController::isRewardedAdPlaying = false;  // a destroyed ad sends no closed event
  }
  rewardBasedVideo = 0;
  isRewardVideoShown = true;
  lastRewardVideoRequestTimestamp = 0;
}

// ---- rewarded interstitial ------------------------------------------------------

void AdMobController::CreateRewardBasedInterstitial() {
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return;
  RequestRewardBasedInterstitial();
}

void AdMobController::RequestRewardBasedInterstitial() {
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS || !Initialize()) return;
  const std::string unit = RewardedInterstitialUnitId();
  if (unit.empty()) return;
  if (adGameTime() - lastRewardInterstitialRequestTimestamp < 30) {
    eng::Log::info("AdMobController::RequestRewardBasedInterstitial cancelled bacuse it's too soon.");
    return;
  }
  // An ad not yet shown is kept whether it has loaded or is still loading, so a load under way is
  // not restarted.
  if (rewardInterstitialAd && !isRewardInterstitialAdShown) return;
  if (IsRewardInterstitialReady()) return;
  AdNetwork& network = AdNetwork::current();
  if (rewardInterstitialAd) network.destroy(rewardInterstitialAd);
  rewardInterstitialAd = network.load(AdFormat::RewardedInterstitial, unit, createAdRequest(), &networkListener());
  isRewardInterstitialAdShown = false;
  lastRewardInterstitialRequestTimestamp = adGameTime();
  lastRewardInterstitialLoadTime = adUtcNow();
}

bool AdMobController::IsRewardInterstitialReady() {
  // Goes by the flag that handleEvent sets, not by asking the network, so a finished load counts
  // only after ProcessNetworkEvents has run.
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS || !rewardInterstitialAd || !isRewardInterstitialAdLoaded) return false;
  if (HasRewardInterstitialExpired() ||
      adGameTime() - lastRewardInterstitialRequestTimestamp > idleTimeLimitInSeconds) {
    DisposeRewardInterstitial();
    return false;
  }
  return !isRewardInterstitialAdShown;
}

void AdMobController::ShowRewardInterstitialAd() {
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS || !isInitialized || !rewardInterstitialAd) return;
  isRewardInterstitialAdShown = true;
  AdNetwork::current().show(rewardInterstitialAd);
}

void AdMobController::DisposeRewardInterstitial() {
  eng::Log::info("AdMobController::DisposeRewardInterstitial");
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return;
  if (isInitialized && rewardInterstitialAd) {
    AdNetwork::current().destroy(rewardInterstitialAd);
    AdsController::isRewardedAdPlaying = false;
  }
  rewardInterstitialAd = 0;
  isRewardInterstitialAdLoaded = false;
  isRewardInterstitialAdShown = true;
  lastRewardInterstitialRequestTimestamp = 0;
  lastRewardInterstitialLoadTime = adUtcNow();
}

// ---- everything ------------------------------------------------------------------

void AdMobController::DisposeAllAds() {
  DisposeBannerAd();
  DisposeRewardBasedVideo();
  DisposeRewardInterstitial();
  DisposeInterstitial();
  // Uses existing() and not Instance(), so clearing up never creates a manager just to empty it.
  if (ENABLE_APP_OPEN_ADS)
    if (AdMobAppOpenAdManager* m = AdMobAppOpenAdManager::existing()) m->DisposeAd();
}

void AdMobController::SetVolume(float volume) {
  audioVolume = volume;
  // Before initialisation the value is only remembered in audioVolume and the network is not
  // called.
  if (isInitialized) AdNetwork::current().setVolume(volume);
}

// ---- wait overlay ------------------------------------------------------------------

void AdMobController::SetWaitMessage(const std::string& message, const std::string& waitMessage) {
  if (!pleaseWaitCanvas) return;
  pleaseWaitCanvas->SetMessage(message);
  pleaseWaitCanvas->SetWaitMessage(waitMessage);
}

bool AdMobController::HasWaitOverlay() { return static_cast<bool>(pleaseWaitCanvas); }

bool AdMobController::ShowWaitOverlay() {
  if (!pleaseWaitCanvas) {
    eng::Log::info("AdMobController::ShowWaitOverlay no overlay");
    return false;
  }
  pleaseWaitCanvas->Show();
  return true;
}

void AdMobController::HideWaitOverlay() {
  if (pleaseWaitCanvas) pleaseWaitCanvas->Hide();
}

// ---- the network's events, on the frame thread ---------------------------------------

void AdMobController::ProcessNetworkEvents() {
  // Handling may request new ads, whose events must wait for the next call.
  std::vector<PendingEvent> events;
  // Swapping also keeps the loop valid: an event arriving during handling is pushed onto the
  // emptied member, not onto the vector being walked.
  events.swap(pendingEvents_);
  for (const PendingEvent& e : events) handleEvent(e);
}

// Opening, EarnedReward, Closed reports completed and then closed; Opening, Closed without a
// reward reports incomplete and then closed. A failed show comes here too and normally counts as
// incomplete. Listeners thus always learn the outcome before the closing.
void AdMobController::closeRewardVideo() {
  if (isRewardVideoCompleted) {
    forEachAdListener<RewardAdListener>([](RewardAdListener& l) {
      l.OnRewardVideoCompleted();
      l.OnRewardVideoClosed();
    });
    isRewardVideoLoaded = false;
  } else {
    forEachAdListener<RewardAdListener>([](RewardAdListener& l) {
      l.OnRewardVideoIncomplete();
      l.OnRewardVideoClosed();
    });
  }
  // The ad is used up; dropping it means a second closed event from the network finds nothing to pay.
  AdNetwork::current().destroy(rewardBasedVideo);
  rewardBasedVideo = 0;
  isRewardVideoCompleted = false;
  shouldLoadRewardedBasedVideoAdSignalReceived = true;
}

void AdMobController::handleEvent(const PendingEvent& e) {
  const std::string_view what = adEventName(e.event);
  // Empty slots hold 0, so an event for handle 0 would otherwise match the first empty one.
  if (e.ad == 0) return;
  if (e.ad == bannerView) {
    // Other banner events are only logged. After a failed load the handle stays, and ShowBanner
    // replaces it once 60 s have passed since the request.
    if (e.event == AdEvent::Loaded) {
      isBannerLoaded = true;
      shouldHandleBannerAdReceived = true;
    }
    eng::Log::info("AdMobController banner {} {}", what, e.message);
  } else if (e.ad == interstitial) {
    eng::Log::info("AdMobController interstitial {} {}", what, e.message);
    switch (e.event) {
      // From here on ShowFullscreen may show the ad instead of replacing it.
      case AdEvent::Loaded: hasShownTheCurrentlyLoadedInterstitial = false; break;
      case AdEvent::FailedToLoad:
        AdNetwork::current().destroy(interstitial);
        // With no handle left, the next CreateFullscreen requests again without waiting for the
        // count.
        interstitial = 0;
        break;
      case AdEvent::Opening: AdsController::isAdVisible = true; break;
      case AdEvent::Closed:
      case AdEvent::FailedToShow:
        // A failed show ends like a closed ad, because the listeners are waiting to go on either
        // way. The handle is kept; the ad is already marked as used, so the next ShowFullscreen
        // replaces it.
        isInterstitialOpen = false;
        AdsController::isAdVisible = false;
        forEachAdListener<InterstitialAdListener>([](InterstitialAdListener& l) { l.OnInterstitialClosed(); });
        break;
      case AdEvent::EarnedReward: break;
    }
  } else if (e.ad == rewardBasedVideo) {
    eng::Log::info("AdMobController rewarded video {} {}", what, e.message);
    switch (e.event) {
      case AdEvent::Loaded:
        isRewardVideoLoaded = true;
        isRewardVideoShown = false;
        isRewardVideoCompleted = false;
        break;
      case AdEvent::FailedToLoad:
        AdNetwork::current().destroy(rewardBasedVideo);
        rewardBasedVideo = 0;
        break;
      case AdEvent::Opening:
        isRewardVideoShown = true;
        AdsController::isAdVisible = true;
        AdsController::isRewardedAdPlaying = true;
        break;
      // The reward is reported when the video closes, once.
      case AdEvent::EarnedReward: isRewardVideoCompleted = true; break;
      case AdEvent::Closed:
      case AdEvent::FailedToShow:
        AdsController::isAdVisible = false;
        AdsController::isRewardedAdPlaying = false;
        closeRewardVideo();
        break;
    }
  } else if (e.ad == rewardInterstitialAd) {
    eng::Log::info("AdMobController rewarded interstitial {} {}", what, e.message);
    switch (e.event) {
      case AdEvent::Loaded:
        isRewardInterstitialAdLoaded = true;
        isRewardInterstitialAdCompleted = false;
        isRewardInterstitialAdShown = false;
        break;
      case AdEvent::FailedToLoad:
        AdNetwork::current().destroy(rewardInterstitialAd);
        rewardInterstitialAd = 0;
        isRewardInterstitialAdLoaded = false;
        break;
      case AdEvent::Opening:
        isRewardInterstitialAdShown = true;
        AdsController::isAdVisible = true;
        AdsController::isRewardedAdPlaying = true;
        break;
      // Unlike the rewarded video, this format tells its listeners as soon as the reward is
      // earned; the later Closed event only clears flags and asks for a new ad.
      case AdEvent::EarnedReward:
        isRewardInterstitialAdCompleted = true;
        forEachAdListener<RewardAdListener>([](RewardAdListener& l) {
          l.OnRewardVideoClosed();
          l.OnRewardVideoCompleted();
        });
        break;
      case AdEvent::Closed:
      case AdEvent::FailedToShow:
        AdsController::isAdVisible = false;
        AdsController::isRewardedAdPlaying = false;
        // The handle stays but counts as shown, which lets the next RequestRewardBasedInterstitial
        // destroy and replace it.
        isRewardInterstitialAdLoaded = false;
        shouldLoadRewardInterstitialAdSignalReceived = true;
        break;
    }
  } else if (AdMobAppOpenAdManager* m = AdMobAppOpenAdManager::existing(); m && m->owns(e.ad)) {
    m->OnAdEvent(e.ad, e.event, e.message);
  }
}

// Handles are only zeroed here, no ad is destroyed. DisposeAllAds does that, and it needs
// isInitialized to be still true, so it has to run before this.
void AdMobController::resetClassState() {
  numOfTimesFullscreenIsLoaded = 0;
  // Starts as true because no ad is held: a first ShowFullscreen then requests one instead of
  // trying to show nothing.
  hasShownTheCurrentlyLoadedInterstitial = true;
  isRewardVideoLoaded = isRewardVideoShown = isRewardVideoCompleted = false;
  idleTimeLimitInSeconds = 7200;
  pleaseWaitCanvas.reset();
  USE_ADAPTIVE_BANNER = true;
  isInitialized = false;
  bannerView = interstitial = rewardBasedVideo = rewardInterstitialAd = 0;
  lastBannerTimestamp = lastInterstitialTimestamp = lastRewardVideoRequestTimestamp =
      lastRewardInterstitialRequestTimestamp = 0;
  lastBannerLoadTime = lastInterstitialLoadTime = lastRewardVideoLoadTime = lastRewardInterstitialLoadTime = 0;
  expirationDurationInHours = 2;
  isInterstitialOpen = false;
  outputMessage.clear();
  isBannerLoaded = false;
  isRewardInterstitialAdLoaded = isRewardInterstitialAdShown = isRewardInterstitialAdCompleted = false;
  npa = "1";
  isBannerSetToVisibleByApp = false;
  setChildDirected = false;
  TEST_MODE = ADD_TEST_DEVICES_IN_NON_TEST_MODE = TEST_MODE_USE_TEST_AD_IDS = false;
  CONTENT_RATING = "T";
  USE_SEND_MESSAGETO_SIGNAL_LOAD_NEW_AD = false;
  shouldLoadInterstitialAdSignalReceived = shouldLoadRewardedBasedVideoAdSignalReceived =
      shouldLoadRewardInterstitialAdSignalReceived = shouldHandleBannerAdReceived = false;
  testDevices.clear();
  instance.reset();
  audioVolume = 1;
  // Events still queued belong to ads whose handles were just dropped, so they must not reach the
  // next run.
  pendingEvents_.clear();
}

}  // namespace starlane
