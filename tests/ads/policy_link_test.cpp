// The policy, ads-explanation and rating links: what address each builds,
// which addresses may reach the browser at all, and what is stored.

#include "ads/ad_pacing_screen.h"
#include "ads/consent_components.h"
#include "ads/consent_dialog_controller.h"
#include "ads/policy_link.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/fake_device_info.h"
#include "support/fake_url_opener.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Opens links through PolicyLink with the browser, the device and the settings replaced, then
// reads what reached the browser from the fake opener's list. Most tests call the static
// functions; the last goes through a component, by button name and by message. SetUp starts the
// engine before registering components, and installs the fakes and settings before a link is
// opened, since the addresses are built from them.
class PolicyLinkTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerConsentComponents(engine().registry());
    UrlOpener::install(&urls_);
    DeviceInfo::install(&device_);
    // The space, & and = must be escaped: a bare & would end the app value at "beta" and start a
    // second parameter x.
    device_.appId = "org.starlane.Starlane beta&x=1";
    PlatformSettings::install(*PlatformSettings::parse(
        R"({"links": {"host": "https://links.example/", "rate": "https://links.example/rate.html"}})"));
    emptyScene();
  }

  test::FakeUrlOpener urls_;
  test::FakeDeviceInfo device_;
};

TEST_F(PolicyLinkTest, ThePolicyAndAdsPagesAreOnTheLinkHostWithTheGameEncodedInTheQuery) {
  EXPECT_TRUE(PolicyLink::OpenLink());
  EXPECT_TRUE(PolicyLink::OpenGDPRLink());
  EXPECT_EQ(urls_.opened, (std::vector<std::string>{
                              "https://links.example/links/policy.html?app=org.starlane.Starlane%20beta%26x%3D1",
                              "https://links.example/links/ads.html?app=org.starlane.Starlane%20beta%26x%3D1"}));
  EXPECT_FALSE(AdPacingScreen::isPolicyBrowserOpen) << "the system browser counts as closed once it has the page";
}

TEST_F(PolicyLinkTest, OnlyTheLinkHostTheRatingPageAndTheBundledPagesAreEverOpened) {
  eng::test::LogCapture log;
  // Each entry misses in its own way: the host continued into a longer domain, the host only in
  // the path, the wrong scheme, a local file that is not a bundled page, a script, a raw space,
  // nothing at all.
  for (const char* refused :
       {"https://links.example.evil.example/x", "https://evil.example/links.example/", "http://links.example/a",
        "file:///etc/passwd", "javascript:alert(1)", "https://links.example/a b", ""}) {
    EXPECT_FALSE(PolicyLink::OpenURL(refused)) << refused;
  }
  EXPECT_TRUE(urls_.opened.empty());
  EXPECT_TRUE(log.contains("refused"));
  const std::string offline = PolicyLink::BundledPageUrl(PolicyLink::kNoConnectionPage);
  // A prefix test. Bundled pages are file addresses too, so the refusal of /etc/passwd cannot rest
  // on the scheme alone.
  ASSERT_EQ(offline.rfind("file:///", 0), 0u);
  EXPECT_TRUE(PolicyLink::OpenURL(offline));
  EXPECT_TRUE(PolicyLink::OpenURL("https://links.example/rate.html"));
  EXPECT_EQ(urls_.opened.size(), 2u);
}

TEST_F(PolicyLinkTest, AHostThatIsNotPlainHttpsOpensNothing) {
  PlatformSettings::install(*PlatformSettings::parse(R"({"links": {"host": "http://links.example/"}})"));
  EXPECT_FALSE(PolicyLink::OpenLink());
  EXPECT_TRUE(urls_.opened.empty());
}

TEST_F(PolicyLinkTest, APageThatFailsToLoadIsReplacedByTheMatchingBundledPage) {
  PolicyLink::OpenLink();
  PolicyLink::onBrowserFinishedLoadingWithError(PolicyLink::urlToLoad, "offline");
  PolicyLink::OpenGDPRLink();
  PolicyLink::onBrowserFinishedLoadingWithError(PolicyLink::urlToLoad, "offline");
  // Each open is followed by its replacement, so the web pages sit at 0 and 2, the bundled ones at
  // 1 and 3.
  ASSERT_EQ(urls_.opened.size(), 4u);
  EXPECT_EQ(urls_.opened[1], PolicyLink::BundledPageUrl(PolicyLink::kNoConnectionPage));
  EXPECT_EQ(urls_.opened[3], PolicyLink::BundledPageUrl(PolicyLink::kAdsPage));
}

TEST_F(PolicyLinkTest, TheRatingIsStoredOnlyWhenTheBrowserGotThePage) {
  // The failure comes first, while the key is still absent; after a success the stored value would
  // hide a wrong write.
  urls_.succeeds = false;
  EXPECT_FALSE(PolicyLink::OpenRateLink());
  EXPECT_FALSE(eng::Prefs::hasKey(pref_keys::kRateDialogPlayerHasRated));
  urls_.succeeds = true;
  EXPECT_TRUE(PolicyLink::OpenRateLink());
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kRateDialogPlayerHasRated), "yes");
  EXPECT_EQ(urls_.opened.back(), "https://links.example/rate.html");
}

TEST_F(PolicyLinkTest, ButtonsOpenByNameAndDoNothingWhileTheConsentDialogShows) {
  auto* link = eng::World::createObject("Links")->addComponent<PolicyLink>();
  // The flag is static and set by hand, with no dialog created. The check below is an EXPECT, so a
  // failure still reaches the line that clears it.
  GDPRDialogController::isVisible = true;
  link->HandleButtonClick("PrivacyPolicyButton");
  link->HandleButtonClick("RateButton");
  EXPECT_TRUE(urls_.opened.empty());
  GDPRDialogController::isVisible = false;
  link->HandleButtonClick("PrivacyPolicyButton");
  link->HandleButtonClick("RateButton");
  // Two, not four: clicks made under the dialog are dropped, not queued.
  EXPECT_EQ(urls_.opened.size(), 2u);
  eng::World::sendToAll("OnGDPRLearnMoreClicked");
  ASSERT_EQ(urls_.opened.size(), 3u);
  EXPECT_NE(urls_.opened.back().find("links/ads.html"), std::string::npos);
}

}  // namespace
}  // namespace starlane
