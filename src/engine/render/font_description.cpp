/*
 * Reads a font's face and character substitutions from JSON, and applies them to text. parse()
 * builds a local description and hands it over after the last check, so a failure leaves `out`
 * empty; apply() then looks up code points in the finished map.
 */
#include "engine/render/font_description.h"

#include "engine/core/utf8.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// The one code point of `s`, or none when it holds more, fewer or broken ones.
bool singleCharacter(std::string_view s, char32_t& out) {
  const std::u32string cs = decodeUtf8(s);
  // Broken bytes decode to the replacement character, so that one is accepted only where the text
  // really spells it.
  if (cs.size() != 1 || (cs[0] == kReplacementCharacter && s != "\uFFFD")) return false;
  out = cs[0];
  return true;
}

}  // namespace

std::string FontDescription::apply(std::string_view utf8) const {
  // Without substitutions the bytes pass through undecoded.
  if (glyphs.empty()) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : decodeUtf8(utf8)) {
    auto it = glyphs.find(c);
    // One lookup per character, with no chaining: given a to b and b to c, "a" becomes "b".
    appendUtf8(out, it == glyphs.end() ? c : it->second);
  }
  return out;
}

bool FontDescription::parse(std::string_view json, FontDescription& out, std::string& error) {
  out = {};
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto face = j.find("face");
  if (face == j.end() || !face->is_string() || face->get_ref<const std::string&>().empty()) {
    error = "\"face\" must name a font";
    return false;
  }
  FontDescription d;
  d.face = face->get<std::string>();
  // The glyphs entry is optional, but one bad pair rejects the whole description.
  if (auto glyphs = j.find("glyphs"); glyphs != j.end()) {
    if (!glyphs->is_object()) {
      error = "\"glyphs\" must be an object of one character to one character";
      return false;
    }
    for (const auto& [from, to] : glyphs->items()) {
      char32_t a = 0, b = 0;
      if (!singleCharacter(from, a) || !to.is_string() || !singleCharacter(to.get_ref<const std::string&>(), b)) {
        error = "glyph \"" + from + "\" must map one character to one character";
        return false;
      }
      d.glyphs[a] = b;
    }
  }
  out = std::move(d);
  return true;
}

}  // namespace eng
