// The desktop's house ad network and its view: latency, unfilled requests,
// expiry, the rewarded countdown, and every card ending in "closed" however
// the player or the window leaves it.

#include "ads_fixture.h"

#include "ads/house_ad_keys.h"
#include "ads/house_ad_network.h"
#include "ads/house_ad_view.h"
#include "engine/input/input_system.h"
#include "progress/platform_settings.h"

namespace starlane::test {
namespace {

// Hears a house network's events in order.
struct EventLog final : AdNetworkListener {
  // Filled together with messages, so the same index in both lists belongs to the same event.
  std::vector<std::pair<AdHandle, AdEvent>> events;
  std::vector<std::string> messages;
  void onAdEvent(AdHandle ad, AdEvent event, std::string_view message) override {
    events.emplace_back(ad, event);
    messages.emplace_back(message);
  }
  bool heard(AdHandle ad, AdEvent e) const {
    for (const auto& [a, ev] : events)
      if (a == ad && ev == e) return true;
    return false;
  }
  int count(AdEvent e) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& ev : events) n += ev.second == e;
    return n;
  }
};

// Tests the network by itself on a clock that stands still until a test moves it, so latency,
// expiry and countdown are exact.
class HouseAdNetworkTest : public ::testing::Test {
 protected:
  // Ads take 1.5 s to load, none goes unfilled, they expire after 120 minutes, and a reward takes
  // 5 s. Declared ahead of net, which is built from it.
  HouseAdConfig config{1.5, 0, 120, 5};
  double now = 0;
  HouseAdNetwork net{config, [this] { return now; }};
  EventLog log;
  // Without something to draw it, a card fails to show, so the tests start with a presenter in
  // place.
  void SetUp() override { net.setPresenter(true); }
  AdHandle load(AdFormat f) { return net.load(f, "unit", AdRequest{}, &log); }
  // Takes an absolute time in seconds, not a step, and then lets the network act on everything
  // that has become due.
  void at(double t) {
    now = t;
    net.advance();
  }
};

TEST_F(HouseAdNetworkTest, AnAdLoadsAfterTheLatencyAndTheRequestsConsentIsKept) {
  AdRequest npa;
  npa.extras.emplace_back("npa", "1");
  const AdHandle a = net.load(AdFormat::Interstitial, "unit", npa, &log);
  const AdHandle b = load(AdFormat::Interstitial);
  // Just short of the latency of 1.5 s; the next step lands exactly on it, and that already counts
  // as loaded.
  at(1.4);
  EXPECT_FALSE(net.isLoaded(a));
  at(1.5);
  EXPECT_TRUE(net.isLoaded(a));
  EXPECT_TRUE(log.heard(a, AdEvent::Loaded));
  net.show(a);
  EXPECT_FALSE(net.openCard()->personalised);
  // One card can be up at a time, so the first must close before the second is shown.
  net.closeCard("test");
  net.show(b);
  EXPECT_TRUE(net.openCard()->personalised);
}

TEST_F(HouseAdNetworkTest, EveryNthRequestGoesUnfilledAndLeavesNoAdBehind) {
  // A network of its own with no latency, so the results are there without moving the clock. Every
  // third request fails, which makes indexes 2 and 5 the unfilled ones out of six.
  HouseAdNetwork flaky({0, 3, 120, 5}, [this] { return now; });
  std::vector<AdHandle> ads;
  for (int i = 0; i < 6; ++i) ads.push_back(flaky.load(AdFormat::Banner, "unit", {}, &log));
  EXPECT_EQ(log.count(AdEvent::FailedToLoad), 2);
  EXPECT_FALSE(flaky.isLoaded(ads[2]));
  EXPECT_FALSE(flaky.isLoaded(ads[5]));
  EXPECT_TRUE(flaky.isLoaded(ads[4]));
}

TEST_F(HouseAdNetworkTest, AShowThatCannotHappenFailsToShowWithAReason) {
  const AdHandle loading = load(AdFormat::Interstitial);
  // Shown at time 0, before its 1.5 s are over, which gives the first of the three reasons.
  net.show(loading);
  at(2);
  const AdHandle fresh = load(AdFormat::Interstitial);
  const AdHandle stale = load(AdFormat::Interstitial);
  // Both were requested at 2 s and are ready at 3.5 s, so each one could be shown now.
  at(4);
  net.show(fresh);
  net.show(stale);  // another card is up
  net.closeCard("test");
  EXPECT_FALSE(net.isLoaded(fresh));  // used up by the first show
  EXPECT_TRUE(net.isLoaded(stale));   // a refusal keeps the ad
  // 121 minutes later the remaining ad is past its 120 minutes. Showing it gives the last reason
  // and also drops it.
  at(4 + 121 * 60);
  net.show(stale);  // expired
  std::vector<std::string> reasons;
  for (std::size_t i = 0; i < log.events.size(); ++i)
    if (log.events[i].second == AdEvent::FailedToShow) reasons.push_back(log.messages[i]);
  EXPECT_EQ(reasons, (std::vector<std::string>{"The ad is not loaded yet", "Another ad is on screen",
                                               "The ad has expired"}));
  EXPECT_FALSE(net.isLoaded(stale));
  EXPECT_EQ(net.openCard(), nullptr);
}

TEST_F(HouseAdNetworkTest, ARewardedCardPaysOnceAfterItsCountdownAndNotWhenClosedEarly) {
  for (AdFormat f : {AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
    // Emptied for each format, so that the count of one reward below covers this round alone. The
    // clock runs on, hence the steps relative to now.
    log.events.clear();
    const AdHandle early = load(f);
    const AdHandle full = load(f);
    at(now + 2);
    net.show(early);
    // 4.9 s of the 5 s countdown, which leaves 0.1 s, so closing here must earn nothing.
    at(now + 4.9);
    EXPECT_NEAR(net.rewardSecondsLeft(), 0.1, 1e-6);
    net.closeCard("test");
    EXPECT_FALSE(log.heard(early, AdEvent::EarnedReward));
    EXPECT_TRUE(log.heard(early, AdEvent::Closed));
    net.show(full);
    at(now + 5);
    // Stays open for another 5 s after the countdown has ended, to show that the reward is not
    // paid a second time.
    at(now + 5);
    EXPECT_EQ(net.rewardSecondsLeft(), 0);
    net.closeCard("test");
    EXPECT_EQ(log.count(AdEvent::EarnedReward), 1);
    EXPECT_TRUE(log.heard(full, AdEvent::Closed));
  }
}

TEST_F(HouseAdNetworkTest, WithNothingToDrawItACardFailsToShowInsteadOfWaitingUnseen) {
  const AdHandle a = load(AdFormat::Interstitial);
  at(2);
  net.setPresenter(false);
  net.show(a);
  EXPECT_TRUE(log.heard(a, AdEvent::FailedToShow));
  EXPECT_EQ(net.openCard(), nullptr);
}

TEST_F(HouseAdNetworkTest, TheSettingsFileConfiguresTheNetworkWithinSaneBounds) {
  auto s = PlatformSettings::parse(
      R"({"houseAds": {"loadSeconds": -4, "failEvery": 2, "expiryMinutes": 30, "rewardSeconds": 600}})");
  HouseAdConfig c = HouseAdConfig::fromSettings(*s);
  // The negative load time is raised to 0 and the 600 s reward time is cut to 60; the two values
  // in between pass unchanged. Settings without the section give the defaults.
  EXPECT_EQ(c.loadSeconds, 0);
  EXPECT_EQ(c.failEvery, 2);
  EXPECT_EQ(c.expiryMinutes, 30);
  EXPECT_EQ(c.rewardSeconds, 60);
  HouseAdConfig d = HouseAdConfig::fromSettings(PlatformSettings());
  EXPECT_EQ(d.loadSeconds, 1.5);
  EXPECT_EQ(d.failEvery, 0);
}

// A screen's reading of the back and confirm keys.
class KeyProbe : public eng::Component {
  STARLANE_COMPONENT(KeyProbe, eng::Component)
 public:
  int backs = 0, confirms = 0;
  void onUpdate() override {
    backs += eng::Input::getKeyDown("escape");
    confirms += eng::Input::getKeyDown("return");
  }
};

// The view in a scene, with the adapter on a house network without latency.
class HouseAdViewTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Replaces the fake network that the base SetUp has just installed, so net hears nothing in
    // these tests.
    AdNetwork::install(&house);
    view = eng::World::find("AdServices")->addComponent<HouseAdView>();
    eng::World::find("AdServices")->addComponent<HouseAdKeys>();
    keys = screen->object().addComponent<KeyProbe>();
    tick();
  }
  void TearDown() override {
    // Taken out while house still exists, since the fixture's members are destroyed after
    // TearDown.
    AdNetwork::install(nullptr);
    AdsTest::TearDown();
  }
  // An interstitial up, as the loading scene puts it up.
  void openInterstitial() {
    // Loading and showing each get two frames to pass through the network, the listener and the
    // adapter before the checks.
    AdMobController::CreateFullscreen();
    tick(2);
    ASSERT_TRUE(screen->ShowInterstitial(true));
    tick(2);
    ASSERT_NE(house.openCard(), nullptr);
    ASSERT_TRUE(AdMobController::IsInterstitialOpen());
  }
  // The common end of every way to leave a card: no card, no open interstitial, no visible ad, and
  // the dialog told exactly once.
  void expectClosed() {
    tick(2);
    EXPECT_EQ(house.openCard(), nullptr);
    EXPECT_FALSE(AdMobController::IsInterstitialOpen());
    EXPECT_FALSE(AdsController::isAdVisible);
    EXPECT_EQ(probe->closedSignals, 1);
  }
  HouseAdNetwork house{{0, 0, 120, 5}};
  void press(const char* key) {
    eng::inputSystem()->liveInput().keyEvent(key, true);
    tick();
    // Released without a frame of its own; the next frame a test runs sees the key up.
    eng::inputSystem()->liveInput().keyEvent(key, false);
  }
  HouseAdView* view = nullptr;
  KeyProbe* keys = nullptr;
};

TEST_F(HouseAdViewTest, EscapeAndEnterEndTheCardAndNeverReachTheScreenBeneath) {
  for (const char* key : {"escape", "return"}) {
    // expectClosed wants a count of exactly one, so the signal from the round before is cleared.
    probe->closedSignals = 0;
    openInterstitial();
    EXPECT_TRUE(AdsController::isAdVisible);
    press(key);
    expectClosed();
    // The two counts are added up, so neither key may have reached the screen as either action.
    EXPECT_EQ(keys->backs + keys->confirms, 0) << key;
    // Clears the used interstitial so that the next round can create and load a new one.
    AdMobController::DisposeInterstitial();
  }
  press("escape");  // with no card up the screen hears it again
  EXPECT_EQ(keys->backs, 1);
}

TEST_F(HouseAdViewTest, LosingFocusClosesTheCard) {
  openInterstitial();
  engine().appFocus(false);
  // No key was pressed, so the loss of focus alone must lead to the same full close.
  expectClosed();
}

TEST_F(HouseAdViewTest, ClosingTheWindowClosesTheCard) {
  openInterstitial();
  engine().appQuit();
  expectClosed();
}

TEST_F(HouseAdViewTest, WhenTheViewGoesAnOpenCardClosesAndNoNewOneOpens) {
  openInterstitial();
  // Takes the view away together with the adapter and the listener, so only the network's own
  // state is checked from here on.
  eng::World::destroy(eng::World::find("AdServices"));
  tick();
  EXPECT_EQ(house.openCard(), nullptr);
  AdMobController::CreateFullscreen();
  tick();
  // The adapter's static calls still work without the scene object, but with no view left to draw
  // a card none may open.
  AdMobController::ShowFullscreen();
  EXPECT_EQ(house.openCard(), nullptr);
}

TEST_F(HouseAdViewTest, TheViewDrivesTheNetworkSoABannerLoadsAndShows) {
  screen->ShowBannerAd(true);
  // The test does not advance the network itself; the banner can load only because the view does
  // so as frames pass.
  tick(2);
  ASSERT_NE(house.visibleBanner(), nullptr);
  EXPECT_TRUE(house.visibleBanner()->atTop);
  screen->HideBannerAd();
  // Checked without a frame in between, so hiding takes effect at once.
  EXPECT_EQ(house.visibleBanner(), nullptr);
}

}  // namespace
}  // namespace starlane::test
