// A font of the game's own: its face and the characters it draws as others,
// and the UTF-8 reading under it (broken bytes never lose the rest of a text).

#include "engine/core/utf8.h"
#include "engine/render/font_description.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Utf8, DecodesWellFormedTextAndMarksEachBrokenSequenceOnce) {
  struct Case {
    std::string bytes;
    std::u32string chars;
  };
  // The number of marks matters: the two bytes of the overlong slash and the three of the
  // surrogate each give a single U+FFFD. The literals "\x80" "b" and "\x9E" "A" are split because
  // a hex escape would otherwise take the following letter as another digit.
  const Case cases[] = {
      {"@ x 3", U"@ x 3"},
      {"\xC3\xA9\xE2\x9E\xA4\xF0\x9F\x9A\x80", U"\u00E9\u27A4\U0001F680"},  // 2, 3 and 4 bytes
      {"a\x80" "b", U"a\uFFFD" "b"},                                         // stray continuation
      {"\xC0\xAF", U"\uFFFD"},                                               // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD"},                                           // a surrogate
      {"\xE2\x9E", U"\uFFFD"},                                               // cut off at the end
      {"\xE2\x9E" "A", U"\uFFFDA"},                                          // cut off mid-text
      {"\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.chars) << c.bytes;
  std::string out;
  for (char32_t ch : std::u32string_view(U"\u00E9\u27A4\U0001F680")) appendUtf8(out, ch);
  // A surrogate cannot be encoded, so the replacement character EF BF BD is appended instead.
  appendUtf8(out, 0xD800);  // no code point
  EXPECT_EQ(out, "\xC3\xA9\xE2\x9E\xA4\xF0\x9F\x9A\x80\xEF\xBF\xBD");
}

TEST(FontDescription, DrawsItsSymbolsAsTheirStandInsAndLeavesTheRest) {
  FontDescription d;
  std::string error;
  ASSERT_TRUE(FontDescription::parse(R"({"face": "DejaVuSans-Bold", "glyphs": {"@": "\u27a4", "#": "\u2605"}})", d,
                                     error))
      << error;
  EXPECT_EQ(d.face, "DejaVuSans-Bold");
  EXPECT_EQ(d.apply("@ x 3"), "\u27A4 x 3");
  // Every occurrence is replaced, including neighbours, and the digit after the symbol is kept.
  EXPECT_EQ(d.apply("#1 @@"), "\u26051 \u27A4\u27A4");
  EXPECT_EQ(d.apply("GAME OVER"), "GAME OVER");
  EXPECT_EQ(d.apply("caf\xC3\xA9 \xFF"), "caf\xC3\xA9 \uFFFD") << "broken bytes become one mark";
}

TEST(FontDescription, AFileItCannotUseIsRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Both sides of a glyph entry must be exactly one character, so "@@", the empty key and "xy" are
  // refused. The reason quotes the key at fault, even when it is the value that is wrong.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1]", "not a JSON object"},
      {R"({"glyphs": {}})", "\"face\""},
      {R"({"face": ""})", "\"face\""},
      {R"({"face": 3})", "\"face\""},
      {R"({"face": "F", "glyphs": ["@"]})", "\"glyphs\""},
      {R"({"face": "F", "glyphs": {"@@": "x"}})", "glyph \"@@\""},
      {R"({"face": "F", "glyphs": {"": "x"}})", "glyph \"\""},
      {R"({"face": "F", "glyphs": {"@": "xy"}})", "glyph \"@\""},
      {R"({"face": "F", "glyphs": {"@": 1}})", "glyph \"@\""},
      {"{\"face\": \"F\", \"glyphs\": {\"@\": \"\xFF\"}}", "not a JSON object"},  // JSON is UTF-8
  };
  for (const Case& c : cases) {
    FontDescription d;
    // The old face shows that a refused file empties the description instead of leaving earlier
    // data in it.
    d.face = "left over";
    std::string error;
    EXPECT_FALSE(FontDescription::parse(c.json, d, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    EXPECT_TRUE(d.face.empty() && d.glyphs.empty()) << c.json;
  }
}

}  // namespace
}  // namespace eng
