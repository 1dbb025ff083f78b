#pragma once
// UrlOpener: hands a web address to the system browser.
//
// A platform service on the DeviceInfo model (docs/architecture.md, "Platform
// services"). Every link of the game (more games, social pages, the promo
// pop-up, the policy pages) goes through OpenConfiguredUrl, which holds the
// one rule: the addresses come from configuration, may be empty, and only
// https pages are ever handed on. A browser is a program outside the game, so
// an address that is not plainly a web page never reaches it.

#include "engine/core/class_state.h"

#include <string>
#include <string_view>

namespace starlane {

enum class UrlOpenResult {
  Opened,   // handed to the browser
  Empty,    // no address configured: nothing happens
  Refused,  // not an https address (logged as an error, without the address)
  Failed,   // allowed, but the platform could not start the browser (logged)
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Opens an address OpenConfiguredUrl has already checked; false when the
  // platform could not (the adapter logs why).
  virtual bool openInBrowser(const std::string& url) = 0;

  // The rule above; the only way the game opens a link.
  static UrlOpenResult OpenConfiguredUrl(std::string_view url);
  // "https://" and a host, with no spaces or control characters anywhere.
  static bool IsAllowed(std::string_view url);

  // The installed opener; the desktop's when none is installed. Valid until
  // the next install().
  static UrlOpener& current();
  // Installs `opener`, which the caller owns and keeps alive while installed;
  // null goes back to the desktop's.
  static void install(UrlOpener* opener);

 private:
  static inline UrlOpener* installed_ = nullptr;
  static void resetClassState() { installed_ = nullptr; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
