/*
 * Converts between UTF-8 bytes and code points, replacing whatever is malformed instead of
 * failing. The decoder reads a lead byte, gathers its continuation bytes and checks the result
 * before accepting it; the encoder picks the length from the value's size.
 */
#include "engine/core/utf8.h"

namespace eng {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so this is an upper bound.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0, least = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    // `least` is the smallest value that needs this length, which exposes overlong forms: C0 80
    // decodes to 0, below 0x80. E2 82 AC gives 2, 0x82, then 0x20AC.
    if ((b0 & 0xE0) == 0xC0) extra = 1, c = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, c = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, c = b0 & 0x07, least = 0x10000;
    int taken = 0;
    if (extra > 0)
      while (taken < extra && i + 1 + taken < s.size() &&
             (static_cast<unsigned char>(s[i + 1 + taken]) & 0xC0) == 0x80) {
        c = (c << 6) | (static_cast<unsigned char>(s[i + 1 + taken]) & 0x3F);
        ++taken;
      }
    const bool whole = extra > 0 && taken == extra;
    if (whole && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(c);
      i += 1 + extra;
    } else {
      // Skip the lead byte and what continued it, so one broken sequence is one U+FFFD.
      out.push_back(kReplacementCharacter);
      // Always moves on by at least one byte. In E2 82 41 it skips two, and 41 is then read as
      // "A".
      i += 1 + taken;
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace eng
