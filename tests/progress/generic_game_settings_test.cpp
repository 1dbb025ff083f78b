// The game settings object: the first one hands its ad switches to the
// adapter once and stays; later ones remove themselves.

#include "progress/ad_feature_switches.h"
#include "progress/generic_game_settings.h"
#include "support/engine_fixture.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace starlane::test {
namespace {

class GenericGameSettingsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }
  // Fields are set before the object goes live, as a scene file does.
  GenericGameSettings* make(bool appOpen, bool rewardedInterstitial, const std::string& name = "Settings") {
    eng::SceneObject* o = eng::World::createObject(name);
    // Switching the object on at the end is what starts the script, so its effect is complete when
    // make returns and callers can check it without a tick. A surplus instance may already be on
    // its way out by then.
    o->setActive(false);
    auto* s = o->addComponent<GenericGameSettings>();
    s->allowAppOpenAds = appOpen;
    s->allowRewardedInterstitialAds = rewardedInterstitial;
    o->setActive(true);
    return s;
  }
};

TEST_F(GenericGameSettingsTest, TheFirstInstanceCopiesEachSwitchToTheAdapterOnce) {
  // One case has every switch off and the others turn on exactly one, so two switches wired the
  // wrong way round would fail.
  const struct {
    bool video, appOpen, interstitial;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& c : cases) {
    // The instance of the previous case has to be gone, or the next one would count as a later
    // instance and remove itself.
    restart(true);
    emptyScene();
    GenericGameSettings::allowRewardedVideoAds = c.video;
    GenericGameSettings* s = make(c.appOpen, c.interstitial);
    EXPECT_EQ(GenericGameSettings::instance.get(), s);
    EXPECT_EQ(AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS, c.video);
    EXPECT_EQ(AdFeatureSwitches::ENABLE_APP_OPEN_ADS, c.appOpen);
    EXPECT_EQ(AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS, c.interstitial);
    // Later changes of the settings do not reach the adapter.
    s->allowAppOpenAds = !c.appOpen;
    GenericGameSettings::allowRewardedVideoAds = !c.video;
    tick();
    EXPECT_EQ(AdFeatureSwitches::ENABLE_APP_OPEN_ADS, c.appOpen);
    EXPECT_EQ(AdFeatureSwitches::ENABLE_REWARDED_VIDEO_ADS, c.video);
  }
}

TEST_F(GenericGameSettingsTest, ASecondInstanceDestroysItselfAndLeavesTheSwitches) {
  GenericGameSettings* first = make(true, true);
  eng::test::LogCapture log;
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. Both
  // fields are false here, so the true switches below prove nothing was copied.
  eng::Ref<GenericGameSettings> second = make(false, false, "Settings copy");
  EXPECT_TRUE(log.contains("Destroying GenericGameSettings"));
  // The log line comes at activation, but the object is checked for removal only after a frame.
  tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(GenericGameSettings::instance.get(), first);
  EXPECT_TRUE(AdFeatureSwitches::ENABLE_APP_OPEN_ADS);
  EXPECT_TRUE(AdFeatureSwitches::ENABLE_REWARDED_INTERSTITIAL_ADS);
}

TEST_F(GenericGameSettingsTest, TheInstanceOutlivesSceneLoads) {
  GenericGameSettings* s = make(false, true);
  tick();
  // Replaces the scene the settings were created in.
  emptyScene("Other");
  tick();
  EXPECT_EQ(GenericGameSettings::instance.get(), s);
}

}  // namespace
}  // namespace starlane::test
