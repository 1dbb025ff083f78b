// App-open ads: dormant as shipped, and their freshness rules once switched on.

#include "ads_fixture.h"

#include "ads/ad_mob_app_open_ad_manager.h"

namespace starlane::test {
namespace {

class AppOpenAdTest : public AdsTest {
 protected:
  AdMobAppOpenAdManager& manager() { return AdMobAppOpenAdManager::Instance(); }
  void switchOn() {
    AdMobController::Initialize();
    manager();
    AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS = true;
  }
  static constexpr double kMinute = 60 * 1000;
};

TEST_F(AppOpenAdTest, AsShippedTheManagerSwitchesItselfOffAndDoesNothing) {
  AdMobController::Initialize();
  AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS = true;
  AdMobAppOpenAdManager& m = manager();  // made now: its configuration switches it off
  EXPECT_FALSE(AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS);
  m.LoadAd();
  m.ShowAdIfAvailable();
  m.DisposeAd();
  tick();
  EXPECT_EQ(net.requests(AdFormat::AppOpen), 0);
  EXPECT_FALSE(m.CanShowAppOpenAd());
  EXPECT_FALSE(screen->CanShowAppOpenAd());
}

TEST_F(AppOpenAdTest, SwitchedOnItLoadsShowsAndIsNotAvailableRightAfterADismissal) {
  switchOn();
  manager().LoadAd();
  tick();
  ASSERT_EQ(net.requests(AdFormat::AppOpen), 1);
  EXPECT_EQ(net.last(AdFormat::AppOpen)->unitId, "app-open-unit");
  EXPECT_TRUE(net.last(AdFormat::AppOpen)->request.hasExtra("npa", "1"));
  EXPECT_TRUE(manager().CanShowAppOpenAd());
  utcMs += 21 * 1000;  // the screens wait 20 s after start
  EXPECT_TRUE(screen->CanShowAppOpenAd());
  manager().ShowAdIfAvailable();
  tick();
  EXPECT_TRUE(manager().isShowingAd);
  net.close(net.last(AdFormat::AppOpen)->handle);
  tick(2);
  EXPECT_FALSE(manager().isShowingAd);
  EXPECT_EQ(manager().ad, 0);
  // The listener asked every screen to run its close step, and a new load was signalled.
  EXPECT_FALSE(AdMobListener::shouldHandleAppOpenAdClosed);
  manager().LoadAd();
  tick();
  utcMs += 20 * 1000;
  EXPECT_FALSE(manager().IsAdAvailable());  // dismissed 20 s ago
  utcMs += 11 * 1000;
  EXPECT_TRUE(manager().IsAdAvailable());
}

TEST_F(AppOpenAdTest, ALoadWithinTwentyMinutesKeepsTheAdAndFiveHoursOldIsStale) {
  switchOn();
  manager().LoadAd();
  tick();
  const AdHandle first = manager().ad;
  utcMs += 19 * kMinute;
  manager().LoadAd();
  tick();
  EXPECT_EQ(manager().ad, first);
  EXPECT_EQ(net.requests(AdFormat::AppOpen), 1);
  utcMs += 5 * 60 * kMinute;
  EXPECT_FALSE(manager().IsAdAvailable());
}

TEST_F(AppOpenAdTest, TestModeUsesTheTestUnit) {
  switchOn();
  AdMobController::TEST_MODE = true;
  manager().LoadAd();
  EXPECT_EQ(net.last(AdFormat::AppOpen)->unitId, "test-app-open-unit");
}

}  // namespace
}  // namespace starlane::test
