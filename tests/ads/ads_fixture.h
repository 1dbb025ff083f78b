/*
 * Builds the scene that the ad tests share. A fake network and a set of unit ids are installed
 * first, then one object takes the adapter, the listener and the controller, with the wait canvas
 * created on it. A screen stands for the game's side, and a dialog holds probes that count or list
 * what the ad listeners pass on. A test thus drives the network at one end and reads at the other
 * what reached the game.
 */
#pragma once
// A scene with the run's ad objects (adapter, listener, overlay) on a fake
// network, a screen that handles pause, and helpers to reach each ad.

#include "ads/ad_mob_controller.h"
#include "ads/ad_mob_listener.h"
#include "ads/ad_pacing_screen.h"
#include "ads/ads_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads/reward_ad_listener.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/ad_feature_switches.h"
#include "progress/platform_settings.h"
#include "support/engine_fixture.h"
#include "support/fake_ad_network.h"

#include <string>
#include <vector>

namespace starlane::test {

// Records what a dialog hears.
class MessageProbe : public eng::Component {
  STARLANE_COMPONENT(MessageProbe, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int closedSignals = 0;
  void OnInterstitialClosedSignalFromListener() { ++closedSignals; }
};
// The table is inline because this header goes into more than one test source, and a plain
// definition would then be defined twice at link time.
inline STARLANE_MESSAGES(MessageProbe, STARLANE_MSG(OnInterstitialClosedSignalFromListener))

class RewardProbe : public RewardAdListener {
  STARLANE_COMPONENT(RewardProbe, RewardAdListener)
 public:
  // One list for all three outcomes keeps their order and any repeats visible to a test.
  std::vector<std::string> heard;
  void OnRewardVideoCompleted() override { heard.push_back("completed"); }
  void OnRewardVideoClosed() override { heard.push_back("closed"); }
  void OnRewardVideoIncomplete() override { heard.push_back("incomplete"); }
};

class AdsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AdNetwork::install(&net);  // the class-state reset of SetUp dropped it
    // Each format has its own unit id, so a test can tell from a request which setting it was made
    // from.
    PlatformSettings::install(*PlatformSettings::parse(R"({"ads": {
        "androidBannerId": "banner-unit", "androidInterstitialId": "interstitial-unit",
        "androidRewardedId": "rewarded-unit", "androidRewardedInterstitialId": "rewarded-interstitial-unit",
        "androidAppOpenId": "app-open-unit", "testAppOpenId": "test-app-open-unit",
        "testDevices": ["0123456789abcdef0123456789ABCDEF"]}})"));
    emptyScene();
    eng::SceneObject* ads = eng::World::createObject("AdServices");
    ads->addComponent<AdMobController>();
    ads->addComponent<AdMobListener>();
    ads->addComponent<AdsController>();
    canvas = eng::World::createObject("InterstitialWaitCanvas", ads)->addComponent<InterstitialWaitCanvas>();
    screen = makeScreen("Screen", true);
    eng::SceneObject* dialog = eng::World::createObject("Dialog");
    probe = dialog->addComponent<MessageProbe>();
    // The handler is the dialog object itself, so the closed signal lands on the MessageProbe
    // beside this listener.
    dialog->addComponent<InterstitialAdListener>()->handler = dialog;
    rewards = dialog->addComponent<RewardProbe>();
  }

  AdPacingScreen* makeScreen(const std::string& name, bool handlesPause) {
    eng::SceneObject* o = eng::World::createObject(name);
    auto* s = o->addComponent<AdPacingScreen>();
    s->CreateAdScreen();
    s->shouldHandlePause = handlesPause;
    return s;
  }

  // Real and game time go on together unless the game is paused.
  void passSeconds(float seconds) { run(seconds); }
  // Looked up anew on each call by the handle the adapter holds at that moment, so a test should
  // ask again after a reload instead of keeping the pointer.
  FakeAdNetwork::Ad* interstitial() { return net.find(AdMobController::interstitial); }
  FakeAdNetwork::Ad* banner() { return net.find(AdMobController::bannerView); }
  bool overlayShown() const { return canvas->IsShown(); }

  // The network is installed by address, so this member has to stay alive for as long as ads are
  // used.
  FakeAdNetwork net;
  AdPacingScreen* screen = nullptr;
  InterstitialWaitCanvas* canvas = nullptr;
  MessageProbe* probe = nullptr;
  RewardProbe* rewards = nullptr;
};

}  // namespace starlane::test
