/*
 * Holds a JSON document of named sections and answers typed lookups in it, with a fallback when a
 * value is missing or of the wrong kind. load reads the file and parse checks its shape; when
 * either step fails, load logs a warning and returns empty settings, so callers get a usable
 * object either way. The typed getters share find and check the kind before they convert. install
 * replaces the one process-wide object that current exposes.
 */
#include "progress/platform_settings.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace starlane {

// Starts as an empty object, not a null pointer, so find can search default settings without a
// special case.
PlatformSettings::PlatformSettings() : root_(std::make_shared<const nlohmann::json>(nlohmann::json::object())) {}

std::optional<PlatformSettings> PlatformSettings::parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<PlatformSettings> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions turned off, bad input comes back as a discarded value, which the next line
  // tests.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("not an object of sections");
  // One section of the wrong kind rejects the whole document. find relies on this check when it
  // looks up a key inside a section.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!it.value().is_object()) return fail("section \"" + it.key() + "\" is not an object");
  PlatformSettings s;
  s.root_ = std::make_shared<const nlohmann::json>(std::move(doc));
  return s;
}

PlatformSettings PlatformSettings::load(const std::string& path) {
  std::string data, error;
  if (eng::readRegularFile(path, kMaxFileBytes, data, error) != eng::ReadStatus::Ok) {
    // An empty error text is reported as a missing file.
    eng::Log::warning("PlatformSettings: cannot read {} ({}); no ads, built-in settings", path,
                      error.empty() ? "no such file" : error);
    return {};
  }
  std::optional<PlatformSettings> parsed = parse(data, &error);
  if (!parsed) {
    eng::Log::warning("PlatformSettings: {} is unusable ({}); no ads, built-in settings", path, error);
    return {};
  }
  eng::Log::info("PlatformSettings: loaded {}", path);
  return std::move(*parsed);
}

// The pointer leads into the shared document, so it must not outlive the settings objects that
// hold that document.
const nlohmann::json* PlatformSettings::find(std::string_view section, std::string_view key) const {
  auto s = root_->find(section);
  if (s == root_->end()) return nullptr;
  auto k = s->find(key);
  return k == s->end() ? nullptr : &*k;
}

// A key whose value is null counts as present, although the typed getters then warn and fall back.
bool PlatformSettings::has(std::string_view section, std::string_view key) const { return find(section, key); }

void PlatformSettings::warnKind(std::string_view section, std::string_view key, std::string_view kind) {
  eng::Log::warning("PlatformSettings: {}.{} is not {}; using the default", section, key, kind);
}

std::string PlatformSettings::text(std::string_view section, std::string_view key, std::string fallback) const {
  const nlohmann::json* v = find(section, key);
  if (!v) return fallback;
  // The kind is tested first because get_ref throws on a value that is not a string. The length is
  // counted in bytes.
  if (!v->is_string() || v->get_ref<const std::string&>().size() > kMaxTextLength) {
    warnKind(section, key, "a text of at most 512 characters");
    return fallback;
  }
  return v->get<std::string>();
}

double PlatformSettings::number(std::string_view section, std::string_view key, double fallback) const {
  const nlohmann::json* v = find(section, key);
  if (!v) return fallback;
  // Whole numbers pass too, so 3 reads as 3.0; a quoted "3" does not.
  if (!v->is_number() || !std::isfinite(v->get<double>())) {
    warnKind(section, key, "a number");
    return fallback;
  }
  return v->get<double>();
}

bool PlatformSettings::flag(std::string_view section, std::string_view key, bool fallback) const {
  const nlohmann::json* v = find(section, key);
  if (!v) return fallback;
  // No conversion is tried: 1 or "true" gives the fallback.
  if (!v->is_boolean()) {
    warnKind(section, key, "true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::vector<std::string> PlatformSettings::texts(std::string_view section, std::string_view key) const {
  std::vector<std::string> out;
  const nlohmann::json* v = find(section, key);
  if (!v) return out;
  // A list of 65 entries is refused whole, while a bad entry in an accepted list is skipped alone:
  // ["a", 5, "b"] gives "a" and "b" with one warning.
  if (!v->is_array() || v->size() > kMaxListLength) {
    warnKind(section, key, "a list of at most 64 texts");
    return out;
  }
  for (const nlohmann::json& e : *v) {
    if (e.is_string() && e.get_ref<const std::string&>().size() <= kMaxTextLength)
      out.push_back(e.get<std::string>());
    else
      warnKind(section, key, "a list of texts");
  }
  return out;
}

PlatformSettings& PlatformSettings::installed() {
  // Built on first use, which avoids depending on the order in which other static objects are
  // initialised.
  static PlatformSettings settings;
  return settings;
}

// The reference stays valid across install, which assigns into the same object, so its holder sees
// the new values.
const PlatformSettings& PlatformSettings::current() { return installed(); }
void PlatformSettings::install(PlatformSettings settings) { installed() = std::move(settings); }
void PlatformSettings::resetClassState() { installed() = PlatformSettings(); }

}  // namespace starlane
