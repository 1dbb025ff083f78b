#pragma once
// Font files by the game's font names ("DejaVuSans", "DejaVuSans-Bold": family, then style after
// the dash). A "fonts" folder in the game's data wins, so a port or a build can ship its own;
// otherwise the system's fonts are asked through fontconfig, which knows where the distribution
// put them. The folder may also describe a font of the game's own (NAME.json, a face and its
// symbols: engine/render/font_description.h).

#include "engine/render/font_description.h"

#include <string>
#include <string_view>

namespace eng::sdl {

struct FontFile {
  std::string path;    // empty when no font at all was found
  bool exact = false;  // false: a substitute (another family or style) was chosen
  FontDescription description;  // the face's stand-in glyphs; empty for a plain font
  std::string problem;          // why a description in the data could not be used, or ""
};

// `dataFontDir` may be empty or missing.
FontFile findFontFile(std::string_view name, const std::string& dataFontDir);

}  // namespace eng::sdl
