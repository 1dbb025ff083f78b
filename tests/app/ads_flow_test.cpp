// The house ads in the game as it runs: the banner on the title, and an
// interstitial in the loading scene that holds the next scene until the
// player (or the window) ends it.

#include "ads/ad_pacing_screen.h"
#include "ads/ads_controller.h"
#include "ads/house_ad_network.h"
#include "ads/house_ad_view.h"
#include "app/game_test.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "progress/pref_keys.h"
#include "ui/loading_screen_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace starlane {
namespace {

class AdsFlowTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().loadBuildList();
    eng::Prefs::setString(pref_keys::kGdprNpa, "npa");  // a returning player: no consent question
    ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
    ASSERT_TRUE(reach("TitleScene"));
  }
  std::string scene() const { return eng::Scenes::activeSceneName(); }
  bool reach(const std::string& name, int frames = 600) {
    for (int f = 0; f < frames; ++f) {
      tick();
      if (scene() == name) return true;
    }
    return false;
  }
  HouseAdNetwork& house() {
    HouseAdNetwork* n = HouseAdView::network();
    EXPECT_NE(n, nullptr) << "the settings file names the house network";
    return *n;
  }
};

TEST_F(AdsFlowTest, TheTitleShowsTheHouseBannerAlongTheTop) {
  run(2);
  const HouseAdNetwork::Ad* banner = house().visibleBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->atTop);
  EXPECT_FALSE(banner->personalised);
}

TEST_F(AdsFlowTest, TheLoadingScenesWaitForAnInterstitialEndsHoweverTheCardEnds) {
  AdPacingScreen::durationBeforeCanShowInterstitialInSeconds = 0;  // the start delay has its own tests
  for (const char* ending : {"Escape", "focus lost"}) {
    AdPacingScreen::lastInterstitialDisplayTimeInSeconds = 0;
    run(2);  // the title's set-up loads an interstitial
    const bool bannerUp = house().visibleBanner() != nullptr;  // not after the focus was lost
    EXPECT_EQ(bannerUp, std::string(ending) == "Escape") << ending;
    LoadingScreenController::LoadThroughLoadingScene("TitleScene", true);
    ASSERT_TRUE(reach("LoadingScene"));
    tick();
    EXPECT_EQ(house().visibleBanner(), nullptr) << "the banner goes while the interstitial is awaited: " << ending;
    run(3);
    ASSERT_NE(house().openCard(), nullptr) << "the loading scene put the interstitial up: " << ending;
    EXPECT_TRUE(AdsController::isAdVisible);
    run(5);
    EXPECT_EQ(scene(), "LoadingScene") << "the next scene waits while the card is up";
    if (std::string(ending) == "Escape") {
      eng::inputSystem()->liveInput().keyEvent("escape", true);
      tick();
      eng::inputSystem()->liveInput().keyEvent("escape", false);
    } else {
      engine().appFocus(false);
    }
    EXPECT_EQ(house().openCard(), nullptr);
    ASSERT_TRUE(reach("TitleScene", 300));
    EXPECT_FALSE(AdsController::isAdVisible);
  }
}

}  // namespace
}  // namespace starlane
