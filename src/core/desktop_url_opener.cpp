/*
 * Checks a configured address and passes it to the installed opener, by default one that starts
 * xdg-open. OpenConfiguredUrl runs the check before openInBrowser, which does not check the
 * address itself. Starting the program and waiting for it are separate, so the caller gets its
 * answer before the browser is done.
 */
#include "core/desktop_url_opener.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace starlane {

UrlOpener& UrlOpener::current() {
  static DesktopUrlOpener desktop;
  return installed_ ? *installed_ : desktop;
}

void UrlOpener::install(UrlOpener* opener) { installed_ = opener; }

bool UrlOpener::IsAllowed(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // The size test comes first: the scheme alone, 8 characters, is refused, and the index 8 read
  // below is then valid.
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url[kScheme.size()] == '/' || url[kScheme.size()] == '?' || url[kScheme.size()] == '#') return false;  // no host
  // Refuses spaces, control characters and DEL. The unsigned cast keeps bytes above 0x7f from
  // comparing as negative where char is signed.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

UrlOpenResult UrlOpener::OpenConfiguredUrl(std::string_view url) {
  if (url.empty()) return UrlOpenResult::Empty;
  if (!IsAllowed(url)) {
    // The address itself stays out of the log: it may name hosts and ids.
    eng::Log::error("refused to open a link: only https addresses are opened");
    return UrlOpenResult::Refused;
  }
  eng::Log::info("opening a configured page in the browser");
  return current().openInBrowser(std::string(url)) ? UrlOpenResult::Opened : UrlOpenResult::Failed;
}

bool DesktopUrlOpener::openInBrowser(const std::string& url) {
  if (eng::Engine* engine = eng::Engine::currentOrNull(); !engine || engine->config().headless) {
    eng::Log::warning("no browser in a headless run: the page was not opened");
    return false;
  }
  // argv needs writable char pointers, so both strings are local copies that live through the
  // spawn call.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error code itself, so rc and not errno is reported.
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
    eng::Log::error("could not start xdg-open: {}", std::strerror(rc));
    return false;
  }
  // Some desktops keep xdg-open until the browser closes: reap it off the
  // frame thread, so the game runs on and no zombie stays.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait; only that case is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) eng::Log::error("xdg-open could not open the page");
  }).detach();
  // True means that xdg-open was started. A later failure of the program is only logged by the
  // thread.
  return true;
}

}  // namespace starlane
