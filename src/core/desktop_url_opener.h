#pragma once
// DesktopUrlOpener: UrlOpener through the desktop's "xdg-open". The address is
// one argument of the program, never a shell command line. A headless run has
// nobody at the screen and opens nothing.

#include "core/url_opener.h"

namespace starlane {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool openInBrowser(const std::string& url) override;
};

}  // namespace starlane
