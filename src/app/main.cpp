// starlane: a side-scrolling space shooter.

#include "app/app.h"
#include "app/data_dir.h"
#include "app/options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  starlane::ParseResult parsed = starlane::parseArguments(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "starlane: %s\n%s", parsed.error.c_str(), starlane::usageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(starlane::usageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(starlane::versionText().c_str(), stdout);
    return 0;
  }
  if (!starlane::useInstalledData()) return 1;
  return starlane::runApp(parsed.options);
}
