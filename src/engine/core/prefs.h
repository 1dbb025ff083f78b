#pragma once
// The player's persistent key-value store: progress, settings, the saved run.
//
// Losing or tearing this file loses the player's progress, so every write is atomic (temporary file,
// fsync, rename, directory fsync) and nothing the store reads is ever deleted: a file it cannot use
// is renamed aside and kept.
//
// File layout (UTF-8 JSON, keys sorted):
//
//   {
//     "version": 1,
//     "entries": {
//       "coins":       { "type": "int",    "value": 25 },
//       "soundVolume": { "type": "float",  "value": 0.5 },
//       "Game state":  { "type": "string", "value": "menu" }
//     }
//   }
//
// Every entry carries its type so an int never comes back as a float or the other way round.
// "int" values are JSON integers in the 32-bit range. "float" values are JSON numbers written with
// enough digits to give back the same float; the non-finite ones are the strings "nan", "inf" and
// "-inf", which JSON numbers cannot express. Unknown extra members are ignored.
//
// Reading:
//   - no file: an empty store, not an error;
//   - a file that cannot be read, is not JSON, has no or another "version", or whose "entries" is not
//     an object: renamed to "<path>.corrupt-N" (first free N, from 1), an error is logged, and the
//     store starts empty;
//   - a valid file with some bad entries (unknown type, value of the wrong type): the bad entries are
//     dropped with a warning, the good ones kept; the original is still renamed aside so the dropped
//     ones survive in the copy, and the cleaned store is written at once;
//   - a value no entry type can hold (a number past the double range) drops only its entry;
//   - anything but a regular file at the path (a directory, FIFO, device) is neither read nor
//     replaced: the store says so once and keeps everything in memory for this run;
//   - leftover temporary files "<path>.tmp-<pid>" from a crash are removed.
// A symbolic link at the path is followed for reading and writing, and the copies and temporary
// files go beside its target.
// If a file that needs moving aside cannot be renamed, the store refuses to write (so it never
// overwrites it) and tries the rename again before each write.
//
// Writing: writes happen on their own from endOfFrame(), at most once per half second of real time,
// and at once from flush(). A failed write is logged, the data stays in memory and dirty, and the
// next opportunity tries again. Nothing here throws.
//
// Strings (keys and values) must be UTF-8; invalid bytes are replaced by U+FFFD with a warning, so
// what is in memory is always what the file holds.
//
// Not thread-safe: the engine owns one instance and uses it from the main thread.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace eng {

class PrefStore {
 public:
  // Loads the file at `path` if there is one. Its directory is created on the first write.
  explicit PrefStore(std::string path);
  // Writes pending changes: a last chance for the player's progress if the engine skipped flush().
  ~PrefStore();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // $XDG_DATA_HOME/starlane/prefs.json, else $HOME/.local/share/starlane/prefs.json.
  static std::string defaultPath();

  // A key stored with another type reads as the default; there is no conversion.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0) const;
  std::string getString(const std::string& key, const std::string& def = "") const;

  // Replaces the key's value and type.
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Called at the end of every frame with real seconds since start; writes when dirty and at least
  // half a second has passed since the last write attempt.
  void endOfFrame(double realSeconds);
  // Writes now if dirty (scene change, pause, focus loss, quit, the game's explicit save).
  void flush();

  bool dirty() const { return dirty_; }
  // Moves on every change of any store in the process (never repeats), so that a value read
  // every frame can be kept until it does.
  std::uint64_t version() const { return version_; }
  // Successful writes since construction.
  int writeCount() const { return writeCount_; }
  const std::string& path() const { return path_; }

  static constexpr double kWriteInterval = 0.5;

 private:
  using Value = std::variant<int, float, std::string>;

  void load();
  void removeLeftoverTemps();
  // Moves an unusable file aside and logs why; the store starts empty.
  void quarantine(const std::string& reason);
  // Renames the file to the first free "<path>.corrupt-N"; on failure the store stays blocked from
  // writing until a later attempt succeeds.
  bool moveAside(std::string& aside, std::string& error);
  void set(const std::string& key, Value value);
  std::map<std::string, Value>::const_iterator find(const std::string& key) const;
  void attemptWrite();
  // One attempt; on failure logs, stays dirty and returns false.
  bool write();
  void reportWriteFailure(const std::string& reason);

  std::string path_;
  // The file itself, symbolic links followed: written through, so a link keeps pointing at the save.
  std::string target_;
  // The path names something that is not a regular file: nothing is read, renamed or written.
  bool memoryOnly_ = false;
  std::map<std::string, Value> entries_;
  bool dirty_ = false;
  std::uint64_t version_ = 0;
  int writeCount_ = 0;
  double lastFrameTime_ = 0;
  double lastWriteAttempt_ = 0;
  // The file on disk must be moved aside before anything may replace it.
  bool movePending_ = false;
  // Consecutive failed writes; only the first of a run (or a new reason) is logged as an error.
  int failedWrites_ = 0;
  std::string lastFailure_;
};

}  // namespace eng
