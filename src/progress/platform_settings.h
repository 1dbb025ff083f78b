#pragma once
// PlatformSettings: the one file that says which platform services the game
// uses (which ad network, or none; which game services) and holds their
// account data: ad identifiers, test devices, hosts, the User-Agent.
//
// The file is assets/settings/platform.json: an object of sections, each an
// object of texts, numbers, flags or lists of texts:
//
//   {"ads": {"network": "house", "androidBannerId": "ca-app-pub-...", ...},
//    "consent": {...}, "services": {...}}
//
// A section or key the game does not know is ignored; a value of the wrong
// kind reads as the caller's fallback, with a warning naming the key. Values
// are never logged: they are account data.

#include "engine/core/class_state.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starlane {

class PlatformSettings {
 public:
  // Where the shipped file sits, relative to the asset folder.
  static constexpr std::string_view kAssetPath = "settings/platform.json";
  // A settings file is a few kilobytes; more is damage.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxTextLength = 512;
  static constexpr std::size_t kMaxListLength = 64;

  PlatformSettings();  // the built-in settings: no sections, so every read is its fallback

  // Parses a document; nullopt (and `error`) when it is not an object of sections.
  static std::optional<PlatformSettings> parse(std::string_view text, std::string* error = nullptr);
  // Reads the file; on any failure logs why and answers the built-in settings.
  static PlatformSettings load(const std::string& path);

  std::string text(std::string_view section, std::string_view key, std::string fallback = {}) const;
  double number(std::string_view section, std::string_view key, double fallback) const;
  bool flag(std::string_view section, std::string_view key, bool fallback) const;
  // A list of texts; entries that are not texts are dropped with a warning.
  std::vector<std::string> texts(std::string_view section, std::string_view key) const;
  bool has(std::string_view section, std::string_view key) const;

  // The settings the running game reads; the built-in ones until install().
  static const PlatformSettings& current();
  static void install(PlatformSettings settings);

 private:
  const nlohmann::json* find(std::string_view section, std::string_view key) const;
  static void warnKind(std::string_view section, std::string_view key, std::string_view kind);

  std::shared_ptr<const nlohmann::json> root_;

  static PlatformSettings& installed();
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
