// The screens' ad rules, on the engine's clocks: real time for the start
// delay, game time for the spacing, and the banner around the background.

#include "ads_fixture.h"

#include "engine/core/time.h"

namespace starlane::test {
namespace {

// Adds two starting points to the ads fixture: an interstitial ready to show, and one complete
// show-and-close round. readyToShow moves game time on by about 121 s as well, so tests that need
// an exact moment wait for a target minus the current time.
class AdPacingTest : public AdsTest {
 protected:
  // An interstitial loaded and the 120 s of real time behind us.
  void readyToShow() {
    screen->SetupAds();
    passSeconds(121);
    tick();
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
  }
  // Shows one and lets it close, so the next can load.
  void showAndClose() {
    ASSERT_TRUE(screen->ShowInterstitial(false));
    net.close(AdMobController::interstitial);
    tick();
    // Asks for the replacement, and the tick after it lets the load finish.
    screen->SetupAds();
    tick();
  }
};

TEST_F(AdPacingTest, NoInterstitialInTheFirst120SecondsOfRealTimeEvenWhenOneIsLoaded) {
  screen->SetupAds();
  tick();
  ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
  // A paused game still counts real time.
  eng::Time::setTimeScale(0);
  // 119 s plus the one earlier frame stays below 120 s; the further 1.5 s bring the total past
  // 120.5 s.
  passSeconds(119);
  EXPECT_FALSE(screen->CanShowInterstitial(false));
  EXPECT_FALSE(screen->ShowInterstitial());
  EXPECT_FALSE(interstitial()->used);
  passSeconds(1.5f);
  EXPECT_TRUE(screen->CanShowInterstitial(false));
}

TEST_F(AdPacingTest, IgnoringTheTimersStillNeedsALoadedInterstitial) {
  net.fillOnLoad = false;
  screen->SetupAds();
  tick();
  // The argument true skips the timers, but the load is still pending, so the show is refused.
  // Once filled, the same call succeeds after a few frames, far short of 120 s.
  EXPECT_FALSE(screen->ShowInterstitial(true));
  net.fill(AdMobController::interstitial);
  tick();
  EXPECT_TRUE(screen->ShowInterstitial(true));
  EXPECT_TRUE(interstitial()->used);
  EXPECT_TRUE(screen->IsInterstitialOpen());
}

TEST_F(AdPacingTest, TheNextInterstitialWaits180SecondsOfGameTimeAndAPauseDoesNotCount) {
  readyToShow();
  // Brings game time to 200 s, so the next show is allowed from 380 s on.
  passSeconds(200 - eng::Time::time());
  // Read before the helper runs, because its ticks move game time on.
  const float shownAt = eng::Time::time();
  showAndClose();
  EXPECT_FLOAT_EQ(AdPacingScreen::lastInterstitialDisplayTimeInSeconds, shownAt);
  // Paused for 100 s: real time runs on, game time stands.
  eng::Time::setTimeScale(0);
  passSeconds(100);
  eng::Time::setTimeScale(1);
  // At 350 s of game time only 150 of the 180 s have passed, although 250 s of real time have. The
  // refusal therefore shows that the pause was left out; 381 s is just past the limit.
  passSeconds(350 - eng::Time::time());
  EXPECT_FALSE(screen->CanShowInterstitial(false));
  passSeconds(381 - eng::Time::time());
  EXPECT_TRUE(screen->CanShowInterstitial(false));
  EXPECT_TRUE(screen->ShowInterstitial());
}

TEST_F(AdPacingTest, ARewardedAdCountsAsAnInterstitialForTheSpacing) {
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = true;
  readyToShow();
  ASSERT_TRUE(screen->IsRewardAdAvailable());
  screen->ShowRewardAd();
  // The stamp is the present game time, so none of the 180 s have passed and the interstitial
  // loaded by readyToShow is refused.
  EXPECT_FLOAT_EQ(AdPacingScreen::lastInterstitialDisplayTimeInSeconds, eng::Time::time());
  EXPECT_FALSE(screen->CanShowInterstitial(false));
}

TEST_F(AdPacingTest, TheBannerIsHiddenInTheBackgroundAndBackThreeSecondsAfterReturning) {
  screen->ShowBannerAd(true);
  tick();
  ASSERT_TRUE(banner()->visible);
  ASSERT_TRUE(banner()->request.atTop);
  engine().appPause(true);
  EXPECT_FALSE(banner()->visible);
  EXPECT_TRUE(AdPacingScreen::bannerAdWasOn);  // the wish survives
  passSeconds(30);
  engine().appPause(false);
  // The delay counts from the return, not from the 30 s spent away. The checks at 3 s and 3.2 s
  // enclose the moment the banner comes back.
  passSeconds(3);
  EXPECT_FALSE(banner()->visible);
  passSeconds(0.2f);
  EXPECT_TRUE(banner()->visible);
}

TEST_F(AdPacingTest, AfterAnInterstitialTheBannerComesBackFiveSecondsAfterReturning) {
  readyToShow();
  screen->ShowBannerAd(true);
  tick();
  ASSERT_TRUE(screen->ShowInterstitial());
  // The banner goes as soon as the ad is shown, before the application is sent to the background.
  EXPECT_FALSE(banner()->visible);
  // The full-screen ad sends the application to the background, as on a phone.
  engine().appPause(true);
  net.close(AdMobController::interstitial);
  engine().appPause(false);
  // The ad was closed while still in the background, so the wait runs from the return. It is 5 s
  // here instead of the 3 s after a plain return, checked at 5 s and 5.2 s.
  passSeconds(5);
  EXPECT_FALSE(banner()->visible);
  passSeconds(0.2f);
  EXPECT_TRUE(banner()->visible);
}

TEST_F(AdPacingTest, ReturningFromTheBackgroundRestartsTheSpacing) {
  readyToShow();
  ASSERT_TRUE(screen->CanShowInterstitial(false));
  engine().appPause(true);
  // No time passes between leaving and returning, yet permission is lost: the return itself starts
  // a new 180 s wait, and 181 s is enough to end it.
  engine().appPause(false);
  EXPECT_FALSE(screen->CanShowInterstitial(false));
  passSeconds(181);
  EXPECT_TRUE(screen->CanShowInterstitial(false));
}

TEST_F(AdPacingTest, AScreenThatDoesNotHandlePauseLeavesTheBannerAlone) {
  screen->shouldHandlePause = false;
  screen->ShowBannerAd(true);
  tick();
  engine().appPause(true);
  EXPECT_TRUE(banner()->visible);
  engine().appPause(false);
  // The return sets no new spacing time either, so the value is still its initial 0.
  EXPECT_FLOAT_EQ(AdPacingScreen::lastInterstitialDisplayTimeInSeconds, 0);
}

TEST_F(AdPacingTest, TwoHoursInTheBackgroundDropEveryAd) {
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = true;
  readyToShow();
  screen->ShowBannerAd(true);
  tick();
  // Saved so that the old ad can be looked up after the controller has let go of it.
  const AdHandle oldInterstitial = AdMobController::interstitial;
  engine().appPause(true);
  // Real time jumps to 7322 s: the 121 s used by readyToShow plus 7201 s, just over two hours. The
  // tick lets the engine read the new clock before the return is handled.
  engine().setRealClock([] { return 121.0 + 7201; });
  tick();
  engine().appPause(false);
  EXPECT_TRUE(net.find(oldInterstitial)->destroyed);
  EXPECT_EQ(AdMobController::bannerView, 0);
  EXPECT_EQ(AdMobController::rewardBasedVideo, 0);
}

TEST_F(AdPacingTest, WhileTheBrowserIsOpenNoBannerIsShown) {
  screen->ShowBannerAd(true);
  tick();
  AdPacingScreen::SetPolicyBrowserIsOpen(true);
  EXPECT_FALSE(banner()->visible);
  // Even a direct request does not override the open browser. The banner is asked for again after
  // onBrowserClosed, and that request succeeds.
  screen->ShowBannerAd(true);
  EXPECT_FALSE(banner()->visible);
  AdPacingScreen::onBrowserClosed();
  screen->ShowBannerAd(true);
  EXPECT_TRUE(banner()->visible);
}

TEST_F(AdPacingTest, TheOverlayPrecedesTheInterstitialAndGoesASecondAfterIt) {
  readyToShow();
  screen->ShowBannerAd(true);
  tick();
  screen->SetInterstitialWaitMesssage("Well flown", "Please wait");
  screen->ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(2);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(canvas->messageTextField, "Well flown");
  EXPECT_FALSE(banner()->visible);
  // Counted from the overlay's start, nothing is open at 1.9 s, the ad is open under the same
  // overlay at 2.1 s, and the overlay is gone at 3.1 s.
  passSeconds(1.9f);
  EXPECT_FALSE(screen->IsInterstitialOpen());
  passSeconds(0.2f);
  EXPECT_TRUE(screen->IsInterstitialOpen());
  EXPECT_TRUE(overlayShown());
  passSeconds(1);
  EXPECT_FALSE(overlayShown());
  // The overlay has already gone while the ad was open; the closed signal comes only from this
  // close, and once.
  net.close(AdMobController::interstitial);
  tick(2);
  EXPECT_EQ(probe->closedSignals, 1);
  EXPECT_FALSE(screen->IsInterstitialOpen());
}

TEST_F(AdPacingTest, WithNoInterstitialTheOverlayEndsAfterItsWaitAndTheDialogStillHearsClosed) {
  net.fillOnLoad = false;
  // The start delay is over before anything is requested, so the missing load is the only thing
  // that keeps the ad from showing.
  passSeconds(121);
  screen->SetupAds();
  screen->ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(2);
  EXPECT_TRUE(overlayShown());
  // The 2 s wait ends with no ad to open. The overlay must still go, and one closed signal must
  // still arrive, or a dialog waiting for it would never continue.
  passSeconds(2.1f);
  EXPECT_FALSE(overlayShown());
  tick();
  EXPECT_EQ(probe->closedSignals, 1);
}

TEST_F(AdPacingTest, ARewardedVideoPaysOnceAndAnEarlyCloseNotAtAll) {
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = true;
  screen->SetupAds();
  tick();
  ASSERT_TRUE(screen->IsRewardAdAvailable());
  EXPECT_FALSE(AdsController::isRewardedAdPlaying);
  screen->ShowRewardAd();
  tick();
  EXPECT_TRUE(AdsController::isAdVisible);
  EXPECT_TRUE(AdsController::isRewardedAdPlaying) << "buttons that pay out wait for it";
  // Earning the reward sends nothing to the listener yet; on the close it hears "completed" first
  // and "closed" second.
  net.reward(AdMobController::rewardBasedVideo);
  tick();
  EXPECT_TRUE(rewards->heard.empty());  // paid when it closes
  net.close(AdMobController::rewardBasedVideo);
  net.close(AdMobController::rewardBasedVideo);  // a network that says it twice pays once
  tick();
  EXPECT_EQ(rewards->heard, (std::vector<std::string>{"completed", "closed"}));
  EXPECT_FALSE(AdsController::isAdVisible);
  EXPECT_FALSE(AdsController::isRewardedAdPlaying);

  rewards->heard.clear();
  AdMobController::CreateRewardBasedVideo();
  tick();
  ASSERT_TRUE(screen->IsRewardAdAvailable());
  screen->ShowRewardAd();
  tick();
  ASSERT_TRUE(AdsController::isRewardedAdPlaying);
  // The second video is destroyed while it plays, so the playing flag has to be cleared here,
  // without a tick.
  AdMobController::DisposeRewardBasedVideo();
  EXPECT_FALSE(AdsController::isRewardedAdPlaying) << "a destroyed video sends no close";
  AdMobController::CreateRewardBasedVideo();
  tick();
  ASSERT_TRUE(screen->IsRewardAdAvailable());
  screen->ShowRewardAd();
  // This third video closes without net.reward, so "incomplete" takes the place of "completed".
  // The list was emptied before the second video, so its two entries also show that the destroyed
  // one reported nothing.
  net.close(AdMobController::rewardBasedVideo);
  tick();
  EXPECT_EQ(rewards->heard, (std::vector<std::string>{"incomplete", "closed"}));
}

}  // namespace
}  // namespace starlane::test
