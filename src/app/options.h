#pragma once
// The starlane command line. Kept stable: scripts and tests rely on it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace starlane {

struct AppOptions {
  std::string scene;              // start here instead of the first scene
  bool headless = false;          // nothing shown or heard; fixed frame time
  std::optional<long> frames;     // quit after this many frames
  std::optional<double> dt;       // fixed frame time (default 1/60 when headless)
  std::uint32_t seed = 0;         // 0: seeded from the clock
  bool seedGiven = false;
  std::string prefsPath;          // preference store location
  std::string logPath;
  bool verbose = false;
  bool fullscreen = false;
  int windowWidth = 0;            // --window: 0 means the remembered size (or 1280 x 720)
  int windowHeight = 0;
  std::string screenshotPath;     // PNG of the last frame shown
  std::string inputPath;          // replay a recorded input file
  std::string recordPath;         // record input to a file
  std::string touchControls;      // "auto", "pointer" or "pad" for this run; empty: the stored choice
  bool help = false;
  bool version = false;
  std::string assetDir;           // not a flag: tests run the app on their own asset folder
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the arguments were fine
};

ParseResult parseArguments(const std::vector<std::string>& args);
std::string usageText();
// Smallest window the game lays out in; larger than any screen is refused as a typo.
inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 200, kMaxWindowSide = 16384;
// "starlane 1.2.3" and a licence line.
std::string versionText();

}  // namespace starlane
