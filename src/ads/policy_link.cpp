/*
 * Builds the addresses of the policy, ads and rating pages and hands them to the system browser.
 * The link methods and the load-error fallback all go through OpenURL, which compares the address
 * with the configured host, the rating page and the bundled pages before anything opens. The last
 * address is kept in the shared urlToLoad, which the fallback reads to choose its page.
 */
#include "ads/policy_link.h"

#include "ads/ad_pacing_screen.h"
#include "ads/consent_dialog_controller.h"
#include "core/device_info.h"
#include "core/url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"

#include <filesystem>

namespace starlane {

STARLANE_MESSAGES(PolicyLink, STARLANE_MSG(OnGDPRLearnMoreClicked), STARLANE_MSG(NonStaticOpenPrivacyPolicyLink),
                  STARLANE_MSG(NonStaticOpenGDPRLink), STARLANE_MSG(NonStaticOpenRateLink),
                  STARLANE_MSG(LaunchGDPRPromptDialog))

namespace {

// The configured link host as "https://host/", or empty when it is not a plain https address.
std::string linkHost() {
  std::string host = PlatformSettings::current().text("links", "host");
  if (!UrlOpener::IsAllowed(host)) return {};
  // The closing slash lets PageUrl append a path directly. It also ends the host name for the
  // prefix test in isOnLinkHost, so a longer name that merely starts with this one does not match.
  if (host.back() != '/') host += '/';
  return host;
}

}  // namespace

std::string PolicyLink::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Plain char may be signed, and a byte above 127 would then give a negative index into kHex.
    // As unsigned, byte 0xC3 splits into 12 and 3 and becomes %C3.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PolicyLink::PageUrl(std::string_view path) {
  const std::string host = linkHost();
  // Without a host the result is empty, which matches none of OpenURL's accepted addresses, so the
  // link is refused there.
  if (host.empty()) return {};
  return host + std::string(path) + "?app=" + PercentEncode(DeviceInfo::current().applicationIdentifier());
}

std::string PolicyLink::BundledPageUrl(std::string_view page) {
  std::error_code ec;
  const std::filesystem::path path =
      std::filesystem::weakly_canonical(eng::Engine::current().assetPath(std::string(page)), ec);
  // The error from resolving the path is tested first, because is_regular_file overwrites ec.
  if (ec || !std::filesystem::is_regular_file(path, ec)) return {};
  std::string url = "file://";
  // Slashes stay as separators, while each other byte is encoded alone: a space in a folder name
  // becomes %20.
  for (const char c : path.string()) url += c == '/' ? std::string("/") : PercentEncode(std::string_view(&c, 1));
  return url;
}

bool PolicyLink::isOnLinkHost(std::string_view url) {
  const std::string host = linkHost();
  if (!host.empty() && url.substr(0, host.size()) == host) return true;
  const std::string rate = PlatformSettings::current().text("links", "rate");
  // The rating page must match as a whole, unlike the host's pages, where the start of the address
  // is enough.
  return !rate.empty() && url == rate && UrlOpener::IsAllowed(rate);
}

bool PolicyLink::isBundledPage(std::string_view url) {
  // The addresses are rebuilt by the same function that made them, so plain equality is enough. A
  // page that is not on disk gives an empty string and is skipped, so an empty url never matches.
  for (const char* page : {kNoConnectionPage, kAdsPage})
    if (const std::string bundled = BundledPageUrl(page); !bundled.empty() && url == bundled) return true;
  return false;
}

bool PolicyLink::OpenLink() {
  urlToLoad = PageUrl(kPolicyPath);
  return OpenURL(urlToLoad);
}

bool PolicyLink::OpenGDPRLink() {
  urlToLoad = PageUrl(kAdsPath);
  return OpenURL(urlToLoad);
}

bool PolicyLink::OpenURL(const std::string& urlToOpen) {
  eng::Log::info("PolicyLink::OpenURL");  // the address names the host and the game: not logged
  const bool web = isOnLinkHost(urlToOpen);
  if (!web && !isBundledPage(urlToOpen)) {
    eng::Log::error("PolicyLink::OpenURL: refused an address that is neither the link host's nor a bundled page");
    return false;
  }
  AdPacingScreen::SetPolicyBrowserIsOpen(true);  // no banner over the page
  // OpenLink, OpenGDPRLink and OpenRateLink pass urlToLoad itself, making this a self-assignment
  // that changes nothing. Other callers need it so the fallback sees their address.
  urlToLoad = urlToOpen;
  // A bundled page is a file the checks above found among ours; the rule of
  // OpenConfiguredUrl is for web addresses.
  const bool opened = web ? UrlOpener::OpenConfiguredUrl(urlToOpen) == UrlOpenResult::Opened
                          : UrlOpener::current().openInBrowser(urlToOpen);
  // The system browser sends no close notice: it is closed for us once it has the page.
  AdPacingScreen::onBrowserClosed();
  return opened;
}

void PolicyLink::CloseBrowser() { AdPacingScreen::SetPolicyBrowserIsOpen(false); }

void PolicyLink::onBrowserFinishedLoadingWithError(const std::string& /*url*/, const std::string& /*error*/) {
  eng::Log::warning("PolicyLink: a page could not be loaded; opening the bundled one");
  // An address with kAdsPath selects the ads page as long as "policy" appears nowhere in it; the
  // policy page and a rating page with neither word get the no-connection page.
  const bool ads = urlToLoad.find("policy") == std::string::npos && urlToLoad.find("ads") != std::string::npos;
  OpenURL(BundledPageUrl(ads ? kAdsPage : kNoConnectionPage));
}

bool PolicyLink::OpenRateLink() {
  eng::Log::info("PolicyLink::OpenRateLink");
  urlToLoad = PlatformSettings::current().text("links", "rate");
  // An empty rating setting is refused by OpenURL, so the player is not marked as having rated.
  const bool opened = OpenURL(urlToLoad);
  // Only a page that reached a browser counts as rated.
  if (opened) eng::Prefs::setString(pref_keys::kRateDialogPlayerHasRated, "yes");
  return opened;
}

void PolicyLink::HandleButtonClick(const std::string& buttonName) {
  eng::Log::info("PolicyLink::HandleButtonClick {}", buttonName);
  if (GDPRDialogController::isVisible) return;
  // The match is case-sensitive and finds the word anywhere in the name. A name holding both words
  // opens the policy, as it is tested first.
  if (buttonName.find("Privacy") != std::string::npos)
    OpenLink();
  else if (buttonName.find("Rate") != std::string::npos)
    OpenRateLink();
}

void PolicyLink::LaunchGDPRPromptDialog() { GDPRDialogController::CreateInstance(true); }

}  // namespace starlane
