#include "core/desktop_url_opener.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace starlane {

UrlOpener& UrlOpener::current() {
  static DesktopUrlOpener desktop;
  return installed_ ? *installed_ : desktop;
}

void UrlOpener::install(UrlOpener* opener) { installed_ = opener; }

bool UrlOpener::IsAllowed(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url[kScheme.size()] == '/' || url[kScheme.size()] == '?' || url[kScheme.size()] == '#') return false;  // no host
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

UrlOpenResult UrlOpener::OpenConfiguredUrl(std::string_view url) {
  if (url.empty()) return UrlOpenResult::Empty;
  if (!IsAllowed(url)) {
    eng::Log::error("refused to open \"{}\": only https addresses are opened", url);
    return UrlOpenResult::Refused;
  }
  eng::Log::info("opening {}", url);
  return current().openInBrowser(std::string(url)) ? UrlOpenResult::Opened : UrlOpenResult::Failed;
}

bool DesktopUrlOpener::openInBrowser(const std::string& url) {
  if (eng::Engine* engine = eng::Engine::currentOrNull(); !engine || engine->config().headless) {
    eng::Log::warning("no browser in a headless run: {} not opened", url);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
    eng::Log::error("could not start xdg-open for {}: {}", url, std::strerror(rc));
    return false;
  }
  // xdg-open hands over to the browser and exits; reap it so no zombie stays.
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    eng::Log::error("xdg-open could not open {}", url);
    return false;
  }
  return true;
}

}  // namespace starlane
