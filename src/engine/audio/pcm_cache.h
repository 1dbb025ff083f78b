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

// Writes `pcm` (stereo) to `path` through a temporary file renamed into place,
// so a reader never meets half a file under the real name. Empty on success,
// else what went wrong; no temporary is left behind either way.
std::string writePcmCache(const std::string& path, const synth::PcmBuffer& pcm);

}  // namespace eng
