// The ad adapter's own rules: consent in requests, replacing and expiring
// interstitials, the banner's 60 s grace and late loads, the feature
// switches, test devices, and the settings' switches reaching it.

#include "ads_fixture.h"

#include "ads/ad_mob_app_open_ad_manager.h"
#include "engine/core/time.h"
#include "progress/generic_game_settings.h"
#include "progress/pref_keys.h"

namespace starlane::test {
namespace {

using AdMobControllerTest = AdsTest;

TEST_F(AdMobControllerTest, OnlyTheStoredChoicePaAsksForPersonalisedAds) {
  const struct {
    const char* stored;
    bool nonPersonalised;
  } cases[] = {{nullptr, true}, {"npa", true}, {"pa", false}, {"PA", true}, {"", true}, {"pa ", true}, {"0", true}};
  for (const auto& c : cases) {
    // The stored value stays from one round to the next, so the case with nothing stored has to
    // remain first in the table.
    if (c.stored) eng::Prefs::setString(pref_keys::kGdprNpa, c.stored);  // the first case: nothing stored
    AdMobController::DisposeInterstitial();
    // Without an ad and with the timestamp at 0, each round sends a fresh request, so the one
    // examined carries that round's choice. The match is exact: "PA" and "pa " with a trailing
    // space both count as non-personalised.
    AdMobController::lastInterstitialTimestamp = 0;
    AdMobController::CreateFullscreen();
    ASSERT_NE(interstitial(), nullptr);
    EXPECT_EQ(interstitial()->request.hasExtra("npa", "1"), c.nonPersonalised) << (c.stored ? c.stored : "(none)");
    // A personalised request has no extras at all, rather than an npa entry with another value.
    EXPECT_EQ(interstitial()->request.extras.empty(), !c.nonPersonalised);
  }
}

TEST_F(AdMobControllerTest, AShownInterstitialIsNeverShownAgainButReplaced) {
  AdMobController::CreateFullscreen();
  tick();
  // The handle is kept because the controller's own field moves on to the replacement ad.
  const AdHandle first = AdMobController::interstitial;
  AdMobController::ShowFullscreen();
  EXPECT_TRUE(net.find(first)->used);
  net.close(first);
  tick();
  // This show must not reopen the used ad. It leaves a new handle and a second request, and
  // nothing is open yet.
  AdMobController::ShowFullscreen();
  EXPECT_NE(AdMobController::interstitial, first);
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 2);
  EXPECT_FALSE(AdMobController::IsInterstitialOpen());
}

TEST_F(AdMobControllerTest, WithinABurstTheSixthRequestKeepsTheUnshownAdButAFailedLoadAlwaysRetries) {
  // Loads stay pending until the test answers them, so failLoad below decides how the last one
  // ends.
  net.fillOnLoad = false;
  for (int i = 0; i < 5; ++i) {
    AdMobController::CreateFullscreen();
    AdMobController::hasShownTheCurrentlyLoadedInterstitial = true;  // as if each had been used
    passSeconds(10);
  }
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 5);
  // The five rounds took 50 s, well inside the 180 s burst. The last round left the flag at shown,
  // yet this sixth call sends nothing and the count stays at 5.
  AdMobController::CreateFullscreen();
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 5);
  net.failLoad(AdMobController::interstitial);
  tick();
  // The failure resets the handle to 0. With no ad held, the next call goes through despite the
  // burst limit, and the count rises from 5 to 6.
  EXPECT_EQ(AdMobController::interstitial, 0);
  AdMobController::CreateFullscreen();
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 6);
  // After 180 s the burst count starts again.
  passSeconds(181);
  // Marked as used once more, so that the held ad is no reason to skip the request; the count
  // becomes 7.
  AdMobController::hasShownTheCurrentlyLoadedInterstitial = true;
  AdMobController::CreateFullscreen();
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 7);
}

TEST_F(AdMobControllerTest, AnInterstitialOlderThanTwoHoursOfWallClockIsDropped) {
  AdMobController::CreateFullscreen();
  tick();
  ASSERT_TRUE(AdMobController::IsFullscreenLoaded());
  // Only the wall clock moves, by 7,201,000 ms, which is one second past two hours. No engine time
  // passes.
  utcMs += 2 * 3600 * 1000 + 1000;
  // The query itself drops the old ad: no tick lies between it and the check of the handle.
  EXPECT_FALSE(AdMobController::IsFullscreenLoaded());
  EXPECT_EQ(AdMobController::interstitial, 0);
}

TEST_F(AdMobControllerTest, ABannerStillLoadingIsShownNotRequestedAgainWithin60Seconds) {
  net.fillOnLoad = false;
  passSeconds(1);
  // The first request goes out 1 s in. The second call comes 30 s after it and sends nothing; the
  // third comes 61 s after it, past the 60 s grace, and requests a second banner.
  AdMobController::ShowTopBannerAd();
  passSeconds(30);
  AdMobController::ShowTopBannerAd();
  EXPECT_EQ(net.requests(AdFormat::Banner), 1);
  passSeconds(31);
  AdMobController::ShowTopBannerAd();
  EXPECT_EQ(net.requests(AdFormat::Banner), 2);
}

TEST_F(AdMobControllerTest, ABannerThatLoadsAfterTheGameHidItIsHiddenWithinAFrame) {
  net.fillOnLoad = false;
  AdMobController::ShowBannerAd();
  EXPECT_FALSE(banner()->request.atTop);
  // The hide comes while the banner is still loading, so it has to take effect again once the load
  // has finished.
  AdMobController::HideBannerAd();
  net.fill(AdMobController::bannerView);
  banner()->visible = true;  // a network's banner view appears when it loads
  tick();
  EXPECT_FALSE(banner()->visible);
}

TEST_F(AdMobControllerTest, WithRewardedVideoSwitchedOffNothingIsAskedOrAnswered) {
  AdMobController::CreateRewardBasedVideo();
  AdMobController::ShowRewardVideo();
  EXPECT_FALSE(AdMobController::IsRewardVideoReady());
  EXPECT_EQ(net.requests(AdFormat::Rewarded), 0);
  // The same create call now loads an ad, which shows that the switch alone held it back before.
  AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS = true;
  AdMobController::CreateRewardBasedVideo();
  tick();
  EXPECT_TRUE(AdMobController::IsRewardVideoReady());
  EXPECT_EQ(net.last(AdFormat::Rewarded)->unitId, "rewarded-unit");
}

TEST_F(AdMobControllerTest, TheGameSettingsSwitchesReachTheAdapterAndItsListener) {
  eng::SceneObject* o = eng::World::createObject("GameSettings");
  // The object stays inactive until the switches are set, so that activating it passes on the
  // chosen values. allowRewardedVideoAds belongs to the class, the other two to this instance.
  o->setActive(false);
  auto* settings = o->addComponent<GenericGameSettings>();
  settings->allowRewardedInterstitialAds = true;
  settings->allowAppOpenAds = true;
  GenericGameSettings::allowRewardedVideoAds = true;
  o->setActive(true);
  EXPECT_TRUE(AdMobController::ENABLE_REWARDED_VIDEO_ADS);
  EXPECT_TRUE(AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS);
  EXPECT_TRUE(AdMobController::ENABLE_APP_OPEN_ADS);
  tick();
  // The listener makes the app-open manager because the settings allow it; it stays dormant.
  ASSERT_NE(AdMobAppOpenAdManager::existing(), nullptr);
  // This is the manager's own switch, separate from the one of the same name in AdMobController,
  // which was true above.
  EXPECT_FALSE(AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS);
  // A closed rewarded video asks for the next one through the listener, unless the settings say only at set-up.
  passSeconds(31);
  AdMobController::CreateRewardBasedVideo();
  tick();
  AdMobController::ShowRewardVideo();
  net.close(AdMobController::rewardBasedVideo);
  // Two frames are allowed for the close to reach the listener and for the next request to go out;
  // the count goes from 1 to 2.
  tick(2);
  EXPECT_EQ(net.requests(AdFormat::Rewarded), 2);
  // From here on a close must not lead to a request, so the count stays at 2.
  GenericGameSettings::onlyLoadRewardedVideoAdInSetupAdFunction = true;
  AdMobController::ShowRewardVideo();
  net.close(AdMobController::rewardBasedVideo);
  tick(2);
  EXPECT_EQ(net.requests(AdFormat::Rewarded), 2);
}

TEST_F(AdMobControllerTest, TestDevicesAreRegisteredOnlyInTestModeAndTheirIdsAreNeverLogged) {
  // The capture starts before Initialize so that the start-up lines are checked too.
  eng::test::LogCapture log;
  AdMobController::Initialize();
  EXPECT_TRUE(net.testDevices.empty());
  // Cleared so that the second Initialize counts as a first one, now with test mode on.
  AdMobController::isInitialized = false;
  AdMobController::TEST_MODE = true;
  AdMobController::Initialize();
#ifdef NDEBUG
  EXPECT_TRUE(net.testDevices.empty());  // a shipped build never registers one
#else
  EXPECT_EQ(net.testDevices, (std::vector<std::string>{"0123456789abcdef0123456789ABCDEF"}));
#endif
  // Both ad kinds are requested so that the captured log covers loading as well as start-up. No
  // line may hold the device id's first half or the "-unit" found in the test's unit ids.
  AdMobController::ShowBannerAd();
  AdMobController::CreateFullscreen();
  tick();
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    EXPECT_EQ(line.find("-unit"), std::string::npos) << line;
  }
}

TEST_F(AdMobControllerTest, DisposingAnOpenInterstitialStillEndsTheWaitForIt) {
  AdMobController::CreateFullscreen();
  tick();
  AdMobController::ShowFullscreen();
  tick();
  ASSERT_TRUE(AdMobController::IsInterstitialOpen());
  ASSERT_TRUE(AdsController::isAdVisible);
  // The network never reports a close here, yet whoever waits for the ad must still hear exactly
  // one closed signal.
  AdMobController::DisposeAllAds();
  tick();
  EXPECT_FALSE(AdMobController::IsInterstitialOpen());
  EXPECT_FALSE(AdsController::isAdVisible);
  EXPECT_EQ(probe->closedSignals, 1);
  // And a new one may be asked for at once.
  AdMobController::CreateFullscreen();
  EXPECT_EQ(net.requests(AdFormat::Interstitial), 2);
}

}  // namespace
}  // namespace starlane::test
