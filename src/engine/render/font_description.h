#pragma once
// A font of the game's own, described in its data (fonts/NAME.json beside any
// NAME.ttf): the face it draws with and the characters it draws as other
// characters of that face. The game's symbols live here, so a text keeps its
// wording ("@ x 3") while the font shows "@" as the ship:
//
//   {"face": "DejaVuSans-Bold", "glyphs": {"@": "\u27a4"}}
//
// "face" names a font file or a system font, never another description.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng {

struct FontDescription {
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  std::string face;
  std::map<char32_t, char32_t> glyphs;  // character in the text -> character drawn

  // The text as the face is to draw it: every character with a stand-in replaced.
  std::string apply(std::string_view utf8) const;

  // Reads a description. False, with `error` saying why, when the file cannot
  // be used (not JSON, no face, a glyph entry that is not one character for one
  // character); `out` is then left empty.
  static bool parse(std::string_view json, FontDescription& out, std::string& error);
};

}  // namespace eng
