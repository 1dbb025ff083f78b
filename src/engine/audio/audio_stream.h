#pragma once
// AudioStream: one voice of a long clip played from its cache file, so a music
// track costs a ring of under a second of samples instead of its whole length.
//
// Three threads touch a stream, each through its own calls: the feeder
// (StreamFeeder, or the backend once before the voice starts) fill()s the
// ring from the file, the mixer pull()s from it, and the game's thread sets
// looping and reads the position. The ring is single-producer single-consumer
// on two counters, so the mixer never waits on a lock or a disk.
//
// Frames are counted from the voice's start across loops; the clip's frame is
// that count modulo its length.

#include "engine/audio/pcm_cache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class AudioStream {
 public:
  // About 0.74 s at 44.1 kHz (128 KiB): the feeder comes round far more often.
  static constexpr std::size_t kRingFrames = 32768;

  // `file` holds at least one frame; it is shared with the clip and outlives the stream.
  AudioStream(std::shared_ptr<const PcmCacheFile> file, bool loop);

  // Feeder: tops the ring up from the file. A read that comes back short (the
  // file was cut or removed under us) ends the voice after what was read.
  void fill();
  // Mixer: the next `count` frames into `out` (2 samples a frame); silence past
  // the end, and for whatever the feeder has not read yet (counted in underruns()).
  void pull(std::int16_t* out, std::size_t count);

  // Game thread. Turning looping off lets the pass that sounds play to its end.
  void setLoop(bool loop);
  // Frames the mixer has taken, loops included.
  std::int64_t played() const { return read_.load(std::memory_order_acquire); }
  std::int64_t clipFrames() const { return frames_; }
  // The voice has sounded to its end: not looping, or the file failed.
  bool finished() const { return played() >= end(); }
  bool readFailed() const { return failed_.load(std::memory_order_acquire); }
  // Mixer calls that found the ring short.
  std::int64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  static constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();
  std::shared_ptr<const PcmCacheFile> file_;
  std::int64_t frames_;
  std::vector<std::int16_t> ring_;
  std::atomic<std::int64_t> written_{0};  // frames the feeder has put in the ring
  std::atomic<std::int64_t> read_{0};     // frames the mixer has taken
  std::int64_t end() const {
    return std::min(end_.load(std::memory_order_acquire), readEnd_.load(std::memory_order_acquire));
  }
  std::atomic<std::int64_t> end_;              // where looping (the game's thread) says the voice stops
  std::atomic<std::int64_t> readEnd_{kNoEnd};  // where a failed read (the feeder) stops it
  std::atomic<bool> failed_{false};
  std::atomic<std::int64_t> underruns_{0};
};

// One thread that keeps every playing stream's ring full. Streams are held
// weakly: a voice that is stopped drops its stream and the feeder lets go.
class StreamFeeder {
 public:
  StreamFeeder() = default;
  ~StreamFeeder();
  StreamFeeder(const StreamFeeder&) = delete;
  StreamFeeder& operator=(const StreamFeeder&) = delete;

  // Starts the thread on first use.
  void add(const std::shared_ptr<AudioStream>& stream);

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::weak_ptr<AudioStream>> streams_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace eng
