#pragma once
// PolicyLink: the privacy-policy, ads-explanation and rating links.
//
// The pages live on the configured link host (settings "links": "host", an
// https address, and "rate", the rating page); the "app" query names this
// game, percent-encoded. OpenURL opens only pages of that host, the rating
// page, or the pages bundled under assets/links/ (the offline fallbacks), and
// refuses anything else with a log line. The desktop's web view is the system
// browser, which tells the game nothing once it has the address: the browser
// counts as closed as soon as the address is handed over.

#include "engine/core/component.h"

#include <string>
#include <string_view>

namespace starlane {

class PolicyLink : public eng::Component {
  STARLANE_COMPONENT(PolicyLink, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr const char* kPolicyPath = "links/policy.html";
  static constexpr const char* kAdsPath = "links/ads.html";
  static constexpr const char* kNoConnectionPage = "links/noConnection.html";  // bundled
  static constexpr const char* kAdsPage = "links/ads.html";                    // bundled

  static inline std::string urlToLoad;  // the page last opened

  // Each answers whether a browser got the page.
  static bool OpenLink();
  static bool OpenGDPRLink();
  static bool OpenRateLink();
  static bool OpenURL(const std::string& urlToOpen);
  static void CloseBrowser();

  // By the clicked button's name: "Privacy" opens the policy, "Rate" the
  // rating page; nothing while the consent dialog shows.
  void HandleButtonClick(const std::string& buttonName);
  void NonStaticOpenPrivacyPolicyLink() { OpenLink(); }
  void NonStaticOpenGDPRLink() { OpenGDPRLink(); }
  void NonStaticOpenRateLink() { OpenRateLink(); }
  void LaunchGDPRPromptDialog();
  void OnGDPRLearnMoreClicked() { OpenGDPRLink(); }
  void onAndroidBackButtonPressed() { CloseBrowser(); }
  // A web view that reports a page it could not load gets the bundled page instead.
  static void onBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);

  // The configured host's page at `path`, "?app=" the application identifier.
  static std::string PageUrl(std::string_view path);
  // RFC 3986: everything but the unreserved characters as %XX.
  static std::string PercentEncode(std::string_view text);
  // file:// address of a bundled page; empty when the game does not ship it.
  static std::string BundledPageUrl(std::string_view page);

 private:
  static bool isOnLinkHost(std::string_view url);
  static bool isBundledPage(std::string_view url);
};

}  // namespace starlane
