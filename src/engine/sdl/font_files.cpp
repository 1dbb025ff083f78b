#include "engine/sdl/font_files.h"

#include "engine/core/file_io.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace eng::sdl {
namespace {

// Fontconfig compares family names without blanks or case ("DejaVuSans" is "DejaVu Sans").
std::string folded(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string fcString(FcPattern* p, const char* key) {
  FcChar8* v = nullptr;
  return FcPatternGetString(p, key, 0, &v) == FcResultMatch && v ? reinterpret_cast<const char*>(v) : "";
}

FontFile askFontconfig(std::string_view name) {
  // FcInit reads the configuration once per process; later calls are cheap. Nothing else in the
  // game uses fontconfig, so its memory goes back at exit.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  if (!ready) return {};
  const std::size_t dash = name.find('-');
  const std::string family(name.substr(0, dash));
  const std::string style = dash == std::string_view::npos ? "" : std::string(name.substr(dash + 1));

  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FontFile found;
  if (match) {
    found.path = fcString(match, FC_FILE);
    const bool sameFamily = folded(fcString(match, FC_FAMILY)) == folded(family);
    const bool sameStyle = style.empty() || folded(fcString(match, FC_STYLE)) == folded(style);
    found.exact = !found.path.empty() && sameFamily && sameStyle;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

// A font name stays inside the fonts folder: no path, nothing hidden.
bool inFolder(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.front() != '.';
}

FontFile findFaceFile(std::string_view name, const std::string& dataFontDir) {
  if (!dataFontDir.empty() && inFolder(name)) {
    std::error_code ec;
    for (const char* ext : {".ttf", ".otf"}) {
      std::filesystem::path p = std::filesystem::path(dataFontDir) / (std::string(name) + ext);
      if (std::filesystem::is_regular_file(p, ec)) return {p.string(), true, {}, {}};
    }
  }
  return askFontconfig(name);
}

}  // namespace

FontFile findFontFile(std::string_view name, const std::string& dataFontDir) {
  if (!dataFontDir.empty() && inFolder(name)) {
    const std::string path = (std::filesystem::path(dataFontDir) / (std::string(name) + ".json")).string();
    std::string text, error;
    const ReadStatus status = readRegularFile(path, FontDescription::kMaxFileBytes, text, error);
    if (status != ReadStatus::Missing) {
      FontDescription description;
      if (status == ReadStatus::Ok && FontDescription::parse(text, description, error)) {
        FontFile face = findFaceFile(description.face, dataFontDir);
        face.description = std::move(description);
        return face;
      }
      // A broken description: the plain font of that name draws, so the text still shows.
      FontFile plain = findFaceFile(name, dataFontDir);
      plain.problem = path + ": " + error;
      return plain;
    }
  }
  return findFaceFile(name, dataFontDir);
}

}  // namespace eng::sdl
