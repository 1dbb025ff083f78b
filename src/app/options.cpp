/*
 * Turns the command line into AppOptions in one pass from left to right. Each argument is matched
 * to a flag; flags with a value take the next argument through a shared helper, and numbers must
 * parse whole and lie in range before they are stored. The first bad argument ends the pass with a
 * message in ParseResult::error, and the options read up to then stay filled in, so a caller has
 * to look at the error first.
 */
#include "app/options.h"

#include "engine/input/input_recording.h"
#include "player/touch_input_mode.h"

#include <charconv>
#include <string>

namespace starlane {
namespace {

// Accepts the text only if all of it is the number: "12x", " 12", "+12" and an empty text fail,
// and so does a value too large for T. On such an overflow out keeps its old value.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Options that take a text value, by flag.
std::string* textOption(AppOptions& o, const std::string& flag) {
  // Pointers to members let one loop serve these flags; another text option needs just a row here.
  static const std::pair<const char*, std::string AppOptions::*> kText[] = {
      {"--scene", &AppOptions::scene},          {"--prefs", &AppOptions::prefsPath},
      {"--log", &AppOptions::logPath},          {"--screenshot", &AppOptions::screenshotPath},
      {"--input", &AppOptions::inputPath},      {"--record", &AppOptions::recordPath},
  };
  for (const auto& [name, member] : kText)
    if (flag == name) return &(o.*member);
  return nullptr;
}

}  // namespace

std::string usageText() {
  return "Usage: starlane [options]\n"
         "  --scene NAME       start in this scene instead of the first one\n"
         "  --headless         show nothing and play nothing; fixed frame time\n"
         "  --frames N         quit after N frames (N above 0)\n"
         "  --dt SECONDS       fixed frame time (default 1/60 when headless)\n"
         "  --seed N           seed of the random generator\n"
         "  --prefs FILE       where the preferences (the save) are kept\n"
         "  --log FILE         write every log line to FILE\n"
         "  --verbose          print info lines too\n"
         "  --fullscreen       start in full screen (F11 toggles)\n"
         "  --window WxH       window size in pixels for this run (default: the size\n"
         "                     last used, else 1280x720); also the size of headless\n"
         "                     screenshots\n"
         "  --screenshot FILE  write the last frame shown as a PNG\n"
         "  --input FILE       play back a recorded input file\n"
         "  --record FILE      record the input to a file\n"
         "  --touch-controls auto|pointer|pad\n"
         "                     how levels take the pointer for this run: the ship\n"
         "                     follows it, or an on-screen pad and fire button show\n"
         "                     (auto: the pad once a finger touched the screen)\n"
         "  --help             show this text\n"
         "  --version          show the version\n";
}

std::string versionText() {
  // The literals are joined at compile time, so STARLANE_VERSION must itself be a string literal.
  return "starlane " STARLANE_VERSION "\n"
         "Copyright (C) 2026 the Starlane developers. MIT licence.\n";
}

ParseResult parseArguments(const std::vector<std::string>& args) {
  ParseResult r;
  AppOptions& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // A following flag is not taken as the value: "--log --verbose" is an error, not a log file
      // named "--verbose". A single dash passes, so "-5" reaches the number checks.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return false;
      }
      // Moving i on here keeps the main loop from reading the value as an argument of its own.
      out = args[++i];
      return true;
    };
    std::string v;
    // Parsing goes on after this, so a bad argument later on still gives an error, which main
    // reports ahead of the help text.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (auto* text = textOption(o, a)) {
      if (!value(*text)) return r;
      if (text->empty()) {
        // An empty name would quietly mean the default scene or file.
        r.error = a + " needs a value, not an empty text";
        return r;
      }
    } else if (a == "--touch-controls") {
      if (!value(v)) return r;
      // parse serves only as a check here; the text itself is stored.
      if (!TouchInputMode::parse(v)) {
        r.error = "--touch-controls needs auto, pointer or pad, not \"" + v + "\"";
        return r;
      }
      o.touchControls = v;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      long n = 0;
      if (!parseNumber(v, n) || n <= 0) {
        r.error = "--frames needs a whole number of frames above 0, not \"" + v + "\"";
        return r;
      }
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(v)) return r;
      double d = 0;
      // A fraction is refused: in "1/60" the number ends at the slash, so not all of the text is
      // used.
      if (!parseNumber(v, d) || !eng::isValidFrameTime(d)) {
        r.error = "--dt needs a frame time in seconds between 0 and 1, not \"" + v + "\"";
        return r;
      }
      o.dt = d;
    } else if (a == "--window") {
      if (!value(v)) return r;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" as
      // the height and fails.
      const std::size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
          w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) {
        r.error = "--window needs WIDTHxHEIGHT in pixels, at least " + std::to_string(kMinWindowWidth) + "x" +
                  std::to_string(kMinWindowHeight) + " and at most " + std::to_string(kMaxWindowSide) +
                  " a side, not \"" + v + "\"";
        return r;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      std::uint32_t s = 0;
      // The unsigned 32-bit type sets the range: a minus sign or 4294967296 fails to parse.
      if (!parseNumber(v, s)) {
        r.error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
        return r;
      }
      o.seed = s;
      // Tells "--seed 0" apart from no seed at all, as both leave seed at 0.
      o.seedGiven = true;
    } else {
      r.error = "unknown argument \"" + a + "\"";
      return r;
    }
  }
  // Checked after the loop so that the order of the two flags does not matter.
  if (!o.recordPath.empty() && !o.inputPath.empty()) r.error = "--record and --input cannot be used together";
  return r;
}

}  // namespace starlane
