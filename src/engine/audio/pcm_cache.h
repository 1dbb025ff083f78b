#pragma once
// PcmCacheFile: the rendered samples of one clip kept on disk between runs
// ($XDG_CACHE_HOME/starlane/sounds/<hash of the definition>.pcm), so a second
// run neither renders nor holds a music track in memory: the mixer streams it
// from the file.
//
// The file is ours but lives where a person (or a full disk, or a crash) can
// damage it, so nothing in it is trusted: open() takes it only when its
// header matches what the definition renders to, its size is exact and its
// checksum holds; anything else is refused with the reason, and the caller
// renders again. Reads after that stay checked too: a file cut short while it
// plays gives short reads, never a crash.
//
// Layout: a 32-byte header (magic, rate, channels, frames, checksum of the
// sample bytes), then interleaved 16-bit stereo samples, all in the writing
// machine's byte order (another order fails the header check).

#include "engine/audio/synth.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace eng {

class PcmCacheFile {
 public:
  ~PcmCacheFile();
  PcmCacheFile(const PcmCacheFile&) = delete;
  PcmCacheFile& operator=(const PcmCacheFile&) = delete;

  // The file at `path` if it holds exactly `frames` stereo frames at `sampleRate`;
  // null with *why set otherwise ("missing" when there is no file at all, and
  // *stale set when it is an older version's cache file: replaced, not damaged).
  static std::unique_ptr<PcmCacheFile> open(const std::string& path, int sampleRate, std::int64_t frames,
                                            std::string* why, bool* stale = nullptr);

  const std::string& path() const { return path_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }

  // Copies frames [at, at + count) into `out` (2 samples a frame); gives the
  // frames copied, fewer than asked past the end or when the file went short.
  // Any thread, any number at once.
  std::size_t read(std::int64_t at, std::int16_t* out, std::size_t count) const;
  // Every sample, into memory; false when the file went short since open().
  bool readAll(synth::PcmBuffer& out) const;

 private:
  PcmCacheFile(std::string path, int fd, int sampleRate, std::int64_t frames);
  std::string path_;
  int fd_ = -1;
  int sampleRate_ = 0;
  std::int64_t frames_ = 0;
};

// Writes a cache file a piece at a time, so a long track goes to disk as it
// renders and never sits whole in memory. The samples go to a temporary file
// beside `path` that commit() renames into place once the header is written,
// so a reader never meets half a file under the real name; a writer dropped
// before commit() (a failed write, a quit) removes its temporary.
class PcmCacheWriter {
 public:
  // Makes the folder if need be; a failure shows in error().
  PcmCacheWriter(std::string path, int sampleRate);
  ~PcmCacheWriter();
  PcmCacheWriter(const PcmCacheWriter&) = delete;
  PcmCacheWriter& operator=(const PcmCacheWriter&) = delete;

  // `frames` stereo frames after the ones before; false once anything failed
  // (then it writes nothing more).
  bool append(const std::int16_t* samples, std::size_t frames);
  // Finishes the file under its real name; empty on success, else what went wrong.
  std::string commit();
  // What went wrong so far; empty while all is well.
  const std::string& error() const { return error_; }

 private:
  void fail(std::string what);
  std::string path_;
  std::string tmp_;
  int fd_ = -1;
  int sampleRate_;
  std::int64_t frames_ = 0;
  std::string error_;
  struct Sum;
  std::unique_ptr<Sum> sum_;
};

// The cache file's name for a definition's key: 16 hex digits and ".pcm".
std::string pcmCacheName(std::uint64_t key);

// Housekeeping for a cache folder that would otherwise only grow: removes the
// cache files in `dir` whose names are not in `keep`, and temporaries
// ("<name>.pcm.tmp<pid>") whose writer is no longer running. Only regular
// files named so, directly in the folder, are touched: no link is followed,
// nothing outside it removed. A file that cannot be removed is a warning in
// the log. Gives the number removed.
std::size_t prunePcmCache(const std::string& dir, const std::set<std::string>& keep);

// Writes `pcm` (stereo) to `path` through a PcmCacheWriter. Empty on success,
// else what went wrong; no temporary is left behind either way.
std::string writePcmCache(const std::string& path, const synth::PcmBuffer& pcm);

}  // namespace eng
