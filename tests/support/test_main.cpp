// Every test program starts here: the player's data folder points at a fresh
// temporary directory, so no test can touch a real save or cache, and the
// sanitizers and SDL get the settings the suite runs under.

#include "engine/core/engine.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lsan_suppressions.inc"  // kLsanSuppressions, made from tests/lsan.supp

// Read by the sanitizer runtime at start-up; ASAN_OPTIONS / LSAN_OPTIONS in the
// environment still add to or override them. Weak, so that a program can set its own
// (tests/engine/sdl/sanitizer_options.cpp).
extern "C" __attribute__((weak)) const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __lsan_default_suppressions() { return kLsanSuppressions; }

int main(int argc, char** argv) {
  std::string base = (std::filesystem::temp_directory_path() / "starlane-test-XXXXXX").string();
  if (char* dir = mkdtemp(base.data())) {
    setenv("XDG_DATA_HOME", dir, 1);
    setenv("XDG_CACHE_HOME", dir, 1);
    setenv("HOME", dir, 1);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Engine::setDefaultAssetDir(eng::test::assetDir());
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  return rc;
}
