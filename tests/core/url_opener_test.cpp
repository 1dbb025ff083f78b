// Links open only configured https pages; everything else stays in the game.

#include "core/url_opener.h"
#include "support/engine_fixture.h"
#include "support/fake_url_opener.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

using eng::test::LogCapture;

// Runs each address through the same call and checks the result, what reached the browser and what
// was logged, so a row cannot pass on its return value alone.
TEST(UrlOpenerTest, OnlyHttpsAddressesWithAHostReachTheBrowser) {
  struct Case {
    const char* url;
    UrlOpenResult result;
  };
  // The refused rows each break one rule: another scheme or none, a scheme in capitals, no host
  // after the slashes, a space or line break inside, or a character before the scheme.
  for (const Case c : {
           Case{"", UrlOpenResult::Empty},
           Case{"https://starlane.example/games", UrlOpenResult::Opened},
           Case{"https://starlane.example", UrlOpenResult::Opened},
           Case{"http://starlane.example", UrlOpenResult::Refused},
           Case{"HTTPS://starlane.example", UrlOpenResult::Refused},
           Case{"file:///etc/passwd", UrlOpenResult::Refused},
           Case{"javascript:alert(1)", UrlOpenResult::Refused},
           Case{"starlane.example", UrlOpenResult::Refused},
           Case{"https://", UrlOpenResult::Refused},
           Case{"https:///etc/passwd", UrlOpenResult::Refused},
           Case{"https://a.example/ --new-window", UrlOpenResult::Refused},
           Case{"https://a.example/\n--help", UrlOpenResult::Refused},
           Case{"-https://a.example", UrlOpenResult::Refused},
       }) {
    // Made anew for each row, so the list of opened addresses starts empty and the count below
    // belongs to this row alone.
    test::FakeUrlOpener browser;
    LogCapture log;
    EXPECT_EQ(UrlOpener::OpenConfiguredUrl(c.url), c.result) << c.url;
    const bool opened = c.result == UrlOpenResult::Opened;
    // Has to be an ASSERT: front() below is undefined on an empty list.
    ASSERT_EQ(browser.opened.size(), opened ? 1u : 0u) << c.url;
    if (opened) {
      EXPECT_EQ(browser.opened.front(), c.url);
    }
    EXPECT_EQ(log.contains("refused to open"), c.result == UrlOpenResult::Refused) << c.url;
    // A zero-length text is part of any string, so searching the log for it would prove nothing.
    if (*c.url) {
      EXPECT_FALSE(log.contains(c.url)) << "addresses stay out of the log";
    }
  }
}

TEST(UrlOpenerTest, ABrowserThatCannotOpenIsAFailureNotASuccess) {
  test::FakeUrlOpener browser;
  // The address itself is acceptable, so the call gets as far as the browser, and its failure must
  // come back as Failed and not as Refused.
  browser.succeeds = false;
  EXPECT_EQ(UrlOpener::OpenConfiguredUrl("https://starlane.example"), UrlOpenResult::Failed);
}

// No fake browser is set up here, so the call goes to the engine's own opener.
class DesktopUrlOpenerTest : public eng::test::EngineTest {};

// Tests and batch runs must never start a browser on the machine that runs them.
TEST_F(DesktopUrlOpenerTest, OpensNothingInAHeadlessRun) {
  LogCapture log;
  EXPECT_EQ(UrlOpener::OpenConfiguredUrl("https://starlane.example"), UrlOpenResult::Failed);
  EXPECT_TRUE(log.contains("no browser in a headless run"));
  EXPECT_FALSE(log.contains("starlane.example"));
}

}  // namespace
}  // namespace starlane
