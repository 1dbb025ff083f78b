// assets/fonts/NAME.json: parsed, then its symbols applied to a text and to the input itself.

#include "engine/core/utf8.h"
#include "engine/render/font_description.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::text(data, size);
  // The text reading under it takes any bytes: every one comes back as a character or a mark.
  std::string again;
  for (char32_t c : eng::decodeUtf8(text)) eng::appendUtf8(again, c);
  if (eng::decodeUtf8(again) != eng::decodeUtf8(text)) __builtin_trap();

  eng::FontDescription d;
  std::string error;
  if (!eng::FontDescription::parse(text, d, error)) return 0;
  d.apply("@ x 3");
  d.apply(text);
  return 0;
}
