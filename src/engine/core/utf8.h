#pragma once
// UTF-8 to code points and back, for the few places that look at characters
// rather than bytes (font symbols, glyph checks).

#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of `s`; a byte that starts no well-formed sequence (a stray
// continuation, an overlong form, a surrogate, a cut-off end) is U+FFFD.
std::u32string decodeUtf8(std::string_view s);
// Appends `c` as UTF-8; a value that is no code point appends U+FFFD.
void appendUtf8(std::string& out, char32_t c);

}  // namespace eng
