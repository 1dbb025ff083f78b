/*
 * Plays long clips through a ring of stereo samples that a background thread refills. fill()
 * copies frames in from the file and publishes them by advancing written_, and pull() copies them
 * out and gives the room back by advancing read_. Both counters only grow; ring slot and clip
 * frame are remainders of them. StreamFeeder's thread visits the live streams about every 20 ms.
 */
#include "engine/audio/audio_stream.h"

#include <chrono>
#include <cstring>

namespace eng {

AudioStream::AudioStream(std::shared_ptr<const PcmCacheFile> file, bool loop)
    : file_(std::move(file)), frames_(file_->frames()), ring_(kRingFrames * 2), end_(loop ? kNoEnd : frames_) {}

void AudioStream::fill() {
  std::int64_t w = written_.load(std::memory_order_relaxed);
  const std::int64_t r = read_.load(std::memory_order_acquire);
  // Free room is the ring less the unread frames: with w = 40000 and r = 10000, 30000 are unread
  // and 2768 fit.
  std::int64_t limit = std::int64_t(kRingFrames) - (w - r);
  if (const std::int64_t e = end(); e != kNoEnd) limit = std::min(limit, e - w);
  while (limit > 0) {
    const std::int64_t at = w % frames_;
    const std::int64_t slot = w % std::int64_t(kRingFrames);
    // One piece that is contiguous both in the clip and in the ring.
    const auto want = static_cast<std::size_t>(std::min({limit, frames_ - at, std::int64_t(kRingFrames) - slot}));
    const std::size_t got = file_->read(at, ring_.data() + slot * 2, want);
    w += std::int64_t(got);
    // Stored only after the samples are in the ring, so a mixer that sees the new count also sees
    // the samples.
    written_.store(w, std::memory_order_release);
    if (got < want) {
      failed_.store(true, std::memory_order_release);
      // end() is now no later than w, so later fill() calls find no room to fill and do not retry
      // the file.
      readEnd_.store(w, std::memory_order_release);
      return;
    }
    limit -= std::int64_t(got);
  }
}

void AudioStream::pull(std::int16_t* out, std::size_t count) {
  const std::int64_t r = read_.load(std::memory_order_relaxed);
  const std::int64_t w = written_.load(std::memory_order_acquire);
  const std::int64_t e = end();
  // The end can fall behind r if the mixer crosses a clip boundary while setLoop() works from an
  // older count; the max with 0 then yields silence.
  const std::int64_t ready = std::max<std::int64_t>(0, std::min(w, e) - r);
  const auto n = static_cast<std::size_t>(std::min<std::int64_t>(ready, std::int64_t(count)));
  std::size_t done = 0;
  while (done < n) {
    const auto slot = static_cast<std::size_t>((r + std::int64_t(done)) % std::int64_t(kRingFrames));
    const std::size_t piece = std::min(n - done, kRingFrames - slot);
    std::memcpy(out + done * 2, ring_.data() + slot * 2, piece * 2 * sizeof(std::int16_t));
    done += piece;
  }
  std::memset(out + n * 2, 0, (count - n) * 2 * sizeof(std::int16_t));
  if (n < count && r + std::int64_t(n) < e) underruns_.fetch_add(1, std::memory_order_relaxed);
  read_.store(r + std::int64_t(n), std::memory_order_release);
}

void AudioStream::setLoop(bool loop) {
  // Rounds up to the end of the current pass: with 50000 frames a pass and 120000 played, the end
  // is 150000. Frames buffered beyond it are cut off in pull().
  end_.store(loop ? kNoEnd : (played() / frames_ + 1) * frames_, std::memory_order_release);
}

StreamFeeder::~StreamFeeder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void StreamFeeder::add(const std::shared_ptr<AudioStream>& stream) {
  {
    std::lock_guard lock(mutex_);
    streams_.push_back(stream);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void StreamFeeder::run() {
  // A ring holds ~0.74 s; coming round every 20 ms leaves a wide margin for a slow disk.
  constexpr auto kPeriod = std::chrono::milliseconds(20);
  std::vector<std::shared_ptr<AudioStream>> live;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    live.clear();
    std::erase_if(streams_, [&live](const std::weak_ptr<AudioStream>& s) {
      auto strong = s.lock();
      if (!strong) return true;
      live.push_back(std::move(strong));
      return false;
    });
    // Disk reads run without the lock, so add() does not wait for them; the strong references in
    // live keep the streams alive meanwhile.
    lock.unlock();
    for (const auto& s : live) s->fill();
    live.clear();  // let go of stopped voices before sleeping
    lock.lock();
    wake_.wait_for(lock, kPeriod, [this] { return stop_; });
  }
}

}  // namespace eng
