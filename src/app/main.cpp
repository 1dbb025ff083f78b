// starlane: a side-scrolling space shooter.

#include "app/app.h"
#include "app/data_dir.h"
#include "app/options.h"

#include <cstdio>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Left to itself glibc raises its mmap threshold to the largest block freed
  // so far and keeps twice that free at the top of every thread's heap: after
  // a few window-sized rasters (3.7 MB each) some 10-20 MB nobody used stayed
  // resident. Fixed thresholds give it back: big blocks get pages of their
  // own. That is why the software renderer copies mirrored quads itself: SDL
  // read a little before such a texture's pixels, harmless inside the heap,
  // a crash when nothing is mapped there.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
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
