#include "engine/core/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kFormatVersion = 1;

std::string errnoText(int err) { return std::strerror(err); }

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are rejected, as the JSON writer does).
size_t utf8SequenceLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t n = 0;
  uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinForLength[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The JSON writer refuses invalid UTF-8; replacing it up front keeps memory and file identical.
std::string replaceInvalidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8SequenceLength(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string checkedUtf8(const std::string& s, const char* what) {
  if (isValidUtf8(s)) return s;
  std::string fixed = replaceInvalidUtf8(s);
  Log::warning("prefs: {} \"{}\" is not valid UTF-8; invalid bytes replaced", what, fixed);
  return fixed;
}

// Far beyond any real save; a bigger file is damage, kept aside rather than read into memory.
constexpr std::size_t kMaxSaveBytes = 16u << 20;

fs::path parentDir(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// A number past the double range makes the JSON reader refuse the whole file. Such a number
// becomes null here, which no entry type accepts: only its own entry is dropped, the rest load.
// Strings are skipped so keys and texts are never touched. Returns how many were replaced.
int neutraliseOverflowingNumbers(std::string& text) {
  int replaced = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    std::size_t end = i;
    while (end < text.size() && std::strchr("+-0123456789.eE", text[end]) && text[end] != '\0') ++end;
    const std::string token = text.substr(i, end - i);
    if (std::isinf(std::strtod(token.c_str(), nullptr))) {
      text.replace(i, end - i, "null");
      end = i + 4;
      ++replaced;
    }
    i = end - 1;
  }
  return replaced;
}

bool isLeftoverTemp(const std::string& name, const std::string& base) {
  const std::string stem = base + ".tmp";
  return name == stem || name.starts_with(stem + "-");
}

std::string checkLayout(const json& doc) {
  if (!doc.is_object()) return "the top level is not an object";
  const auto version = doc.find("version");
  if (version == doc.end()) return "no \"version\"";
  if (!version->is_number_integer()) return "\"version\" is not an integer";
  if (*version != kFormatVersion) return fmt::format("unsupported version {}", version->dump());
  const auto entries = doc.find("entries");
  if (entries == doc.end()) return "no \"entries\"";
  if (!entries->is_object()) return "\"entries\" is not an object";
  return {};
}

std::optional<std::variant<int, float, std::string>> decodeEntry(const json& item, std::string& why) {
  if (!item.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  const auto type = item.find("type");
  const auto value = item.find("value");
  if (type == item.end() || !type->is_string()) {
    why = "no \"type\" text";
    return std::nullopt;
  }
  if (value == item.end()) {
    why = "no \"value\"";
    return std::nullopt;
  }
  const std::string& t = type->get_ref<const std::string&>();
  if (t == "int") {
    if (value->is_number_unsigned() && value->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
      return static_cast<int>(value->get<uint64_t>());
    if (value->is_number_integer() && !value->is_number_unsigned()) {
      const int64_t v = value->get<int64_t>();
      if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    why = fmt::format("int value {} is not a 32-bit integer", value->dump());
    return std::nullopt;
  }
  if (t == "float") {
    if (value->is_number()) {
      const double d = value->get<double>();
      if (std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    } else if (value->is_string()) {
      const std::string& s = value->get_ref<const std::string&>();
      if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
      if (s == "inf") return std::numeric_limits<float>::infinity();
      if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    why = fmt::format("float value {} is not a float", value->dump());
    return std::nullopt;
  }
  if (t == "string") {
    if (value->is_string()) return value->get<std::string>();
    why = fmt::format("string value {} is not a string", value->dump());
    return std::nullopt;
  }
  why = fmt::format("unknown type \"{}\"", t);
  return std::nullopt;
}

json encodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Widening is exact and the writer prints doubles so they read back bit for bit.
  return static_cast<double>(f);
}

}  // namespace

namespace {
std::uint64_t gPrefsVersion = 0;
}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)), target_(resolveLinks(path_)) {
  version_ = ++gPrefsVersion;
  try {
    load();
  } catch (const std::exception& e) {
    // Only allocation failures can get here. Whatever is on disk is moved aside before any write.
    Log::error("prefs: loading {} failed: {}; starting with empty preferences", path_, e.what());
    entries_.clear();
    dirty_ = false;
    movePending_ = true;
  }
}

PrefStore::~PrefStore() {
  try {
    if (dirty_) write();
  } catch (...) {
    // A destructor must not throw; the failure was already logged if logging worked.
  }
}

std::string PrefStore::defaultPath() {
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "starlane" / "prefs.json").string();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) {
    Log::warning("prefs: neither XDG_DATA_HOME nor HOME is set; keeping preferences in the working "
                 "directory");
    return (fs::path("starlane") / "prefs.json").string();
  }
  return (fs::path(home) / ".local" / "share" / "starlane" / "prefs.json").string();
}

// --- Reading ---

void PrefStore::load() {
  removeLeftoverTemps();

  std::string text, error;
  switch (readRegularFile(target_, kMaxSaveBytes, text, error)) {
    case ReadStatus::Missing:
      Log::info("prefs: no file at {}; starting with empty preferences", path_);
      return;
    case ReadStatus::NotRegular:
      // Never read, moved or replaced: it is not ours to touch.
      memoryOnly_ = true;
      Log::error("prefs: {} cannot be used ({}); preferences are kept in memory only and not saved this run",
                 path_, error);
      return;
    case ReadStatus::Failed:
      quarantine("cannot be read: " + error);
      return;
    case ReadStatus::Ok:
      break;
  }

  if (const int overflowing = neutraliseOverflowingNumbers(text); overflowing > 0)
    Log::warning("prefs: {} holds {} number(s) too large for any entry type", path_, overflowing);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    quarantine(fmt::format("not valid JSON: {}", e.what()));
    return;
  }
  if (std::string layout = checkLayout(doc); !layout.empty()) {
    quarantine(layout);
    return;
  }

  int dropped = 0;
  for (const auto& [key, item] : doc.at("entries").items()) {
    std::string why;
    if (auto value = decodeEntry(item, why)) {
      entries_.emplace(key, std::move(*value));
    } else {
      ++dropped;
      Log::warning("prefs: dropped entry \"{}\" of {}: {}", key, path_, why);
    }
  }
  if (dropped == 0) {
    Log::info("prefs: loaded {} entries from {}", entries_.size(), path_);
    return;
  }

  // Keep the original so the dropped entries are not lost, then replace it with the good ones.
  std::string aside;
  if (moveAside(aside, error)) {
    Log::warning("prefs: kept {} with its {} bad entries as {}", path_, dropped, aside);
  } else {
    Log::error("prefs: could not move {} aside ({}); it is not overwritten until it can be", path_, error);
  }
  if (!entries_.empty()) {
    dirty_ = true;
    attemptWrite();
  }
}

void PrefStore::removeLeftoverTemps() {
  const fs::path dir = parentDir(target_);
  const std::string base = fs::path(target_).filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (!isLeftoverTemp(name, base) || !it->is_regular_file(typeEc)) continue;
    std::error_code removeEc;
    if (fs::remove(it->path(), removeEc))
      Log::info("prefs: removed leftover temporary file {}", it->path().string());
    else if (removeEc)
      Log::warning("prefs: could not remove leftover {}: {}", it->path().string(), removeEc.message());
  }
}

void PrefStore::quarantine(const std::string& reason) {
  entries_.clear();
  std::string aside, error;
  if (moveAside(aside, error)) {
    Log::error("prefs: {} is unusable ({}); kept it as {} and starting with empty preferences", path_, reason,
               aside);
  } else {
    Log::error("prefs: {} is unusable ({}) and could not be moved aside ({}); starting with empty "
               "preferences and not overwriting it until it can be moved",
               path_, reason, error);
  }
}

bool PrefStore::moveAside(std::string& aside, std::string& error) {
  struct stat st {};
  if (::lstat(target_.c_str(), &st) != 0 && errno == ENOENT) {
    // Gone already: nothing left to protect.
    movePending_ = false;
    aside = "(nothing: the file is gone)";
    return true;
  }
  if (!S_ISREG(st.st_mode)) {
    // Only a regular file of ours is ever renamed; a device or FIFO put here stays where it is.
    error = "it is not a regular file";
    movePending_ = true;
    return false;
  }
  for (int n = 1; n < 100000; ++n) {
    aside = fmt::format("{}.corrupt-{}", target_, n);
    // NOREPLACE so an earlier copy is never overwritten, even by a second running game.
    int result = ::renameat2(AT_FDCWD, target_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system lacks the flag: check, then rename.
      if (::lstat(aside.c_str(), &st) == 0) continue;
      result = ::rename(target_.c_str(), aside.c_str());
    }
    if (result == 0) {
      movePending_ = false;
      syncDirectory(parentDir(target_).string());
      return true;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) {
      movePending_ = false;
      aside = "(nothing: the file is gone)";
      return true;
    }
    error = errnoText(errno);
    movePending_ = true;
    return false;
  }
  error = "no free name for the copy";
  movePending_ = true;
  return false;
}

// --- Access ---

std::map<std::string, PrefStore::Value>::const_iterator PrefStore::find(const std::string& key) const {
  if (isValidUtf8(key)) return entries_.find(key);
  return entries_.find(replaceInvalidUtf8(key));
}

int PrefStore::getInt(const std::string& key, int def) const {
  const auto it = find(key);
  if (it == entries_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float PrefStore::getFloat(const std::string& key, float def) const {
  const auto it = find(key);
  if (it == entries_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::getString(const std::string& key, const std::string& def) const {
  const auto it = find(key);
  if (it == entries_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool PrefStore::hasKey(const std::string& key) const { return find(key) != entries_.end(); }

void PrefStore::setInt(const std::string& key, int value) { set(key, value); }

void PrefStore::setFloat(const std::string& key, float value) { set(key, value); }

void PrefStore::setString(const std::string& key, const std::string& value) {
  set(key, checkedUtf8(value, "value"));
}

void PrefStore::set(const std::string& key, Value value) {
  auto [it, inserted] = entries_.try_emplace(checkedUtf8(key, "key"), value);
  if (!inserted) {
    // Bitwise for floats: -0 over 0 and a NaN are real changes.
    const float* oldF = std::get_if<float>(&it->second);
    const float* newF = std::get_if<float>(&value);
    const bool same = oldF && newF ? std::bit_cast<uint32_t>(*oldF) == std::bit_cast<uint32_t>(*newF)
                                   : it->second == value;
    if (same) return;  // games store the same value every frame; that should not cost writes
    it->second = std::move(value);
  }
  dirty_ = true;
  version_ = ++gPrefsVersion;
}

void PrefStore::deleteKey(const std::string& key) {
  const auto it = find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
  version_ = ++gPrefsVersion;
}

void PrefStore::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
  version_ = ++gPrefsVersion;
}

// --- Writing ---

void PrefStore::endOfFrame(double realSeconds) {
  lastFrameTime_ = realSeconds;
  // A clock that went back must not hold writes off for as long as it jumped.
  if (realSeconds < lastWriteAttempt_) lastWriteAttempt_ = realSeconds;
  if (!dirty_ || realSeconds - lastWriteAttempt_ < kWriteInterval) return;
  lastWriteAttempt_ = realSeconds;
  attemptWrite();
}

void PrefStore::flush() {
  if (!dirty_) return;
  lastWriteAttempt_ = lastFrameTime_;
  attemptWrite();
}

void PrefStore::attemptWrite() {
  try {
    write();
  } catch (const std::exception& e) {
    reportWriteFailure(e.what());
  }
}

bool PrefStore::write() {
  if (memoryOnly_) return false;  // said once when loading
  if (movePending_) {
    std::string aside, error;
    if (!moveAside(aside, error)) {
      reportWriteFailure(fmt::format("the unusable old file cannot be moved aside ({})", error));
      return false;
    }
    Log::info("prefs: moved the unusable {} aside to {}", path_, aside);
  }

  const fs::path dir = parentDir(target_);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    reportWriteFailure(fmt::format("cannot create directory {}: {}", dir.string(), ec.message()));
    return false;
  }

  json entries = json::object();
  for (const auto& [key, value] : entries_) {
    if (const int* i = std::get_if<int>(&value))
      entries[key] = {{"type", "int"}, {"value", *i}};
    else if (const float* f = std::get_if<float>(&value))
      entries[key] = {{"type", "float"}, {"value", encodeFloat(*f)}};
    else
      entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
  }
  const json doc = {{"version", kFormatVersion}, {"entries", std::move(entries)}};
  const std::string text = doc.dump(2) + "\n";

  // Written in full and synced under another name, then renamed over the old file: a crash at any
  // point leaves either the old file or the new one.
  if (std::string error = writeFileAtomically(target_, text); !error.empty()) {
    reportWriteFailure(error);
    return false;
  }

  dirty_ = false;
  ++writeCount_;
  if (failedWrites_ > 0)
    Log::info("prefs: wrote {} after {} failed attempts", path_, failedWrites_);
  failedWrites_ = 0;
  lastFailure_.clear();
  return true;
}

void PrefStore::reportWriteFailure(const std::string& reason) {
  ++failedWrites_;
  // The engine retries every half second; one line per run of identical failures is enough.
  if (failedWrites_ == 1 || reason != lastFailure_)
    Log::error("prefs: could not write {}: {}; changes are kept in memory and written later", path_, reason);
  lastFailure_ = reason;
}

}  // namespace eng
