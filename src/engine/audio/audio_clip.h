#pragma once
// AudioClip: one sound effect or music track, read from its definition
// (assets/sounds/<name>.json, else assets/music/<name>.json) the first time a
// scene or the code names it, then shared by every player for the rest of the
// run. Its length is known at once; its samples are rendered when first asked
// for (or earlier on a background thread, see setBackgroundRendering), so a
// run that plays nothing renders nothing. Clips never change once made, so
// players and the mixer may hold them for as long as they like.
//
// With a disk cache, a long clip (a music track) keeps its samples only in
// its cache file once rendered: the mixer streams it (cacheFile()), so the
// run holds a few hundred KiB of it, not tens of MiB. Without a cache, or
// when the file cannot be written, it stays in memory as before.

#include "engine/audio/pcm_cache.h"
#include "engine/audio/synth.h"
#include "engine/core/fields.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  AudioClip(std::string name, synth::PcmBuffer pcm);
  // Rendered when its samples are first needed.
  AudioClip(std::string name, synth::Prepared definition);

  const std::string& name() const { return name_; }
  // Seconds at normal pitch.
  float length() const { return length_; }
  // At least setStreamSeconds long: streamed once cached, and a player waits
  // for its render rather than holding up the frame.
  bool isLong() const;
  // Renders on the first call (or waits for the background render under way); any thread.
  // A render that fails logs an error and gives a silent clip.
  // For a streamed clip this reads its whole cache file into memory, once:
  // players that can stream use cacheFile() instead.
  const synth::PcmBuffer& pcm() const;
  bool rendered() const;
  // Renders it (or checks its cache file) now unless done; any thread.
  void prepare() const;
  // Puts it first in the background queue, for a player waiting on it; false
  // when nothing renders in the background (then prepare() it yourself).
  bool prepareSoon() const;
  // Its cache file when the clip streams (prepared, long, cached), else null.
  std::shared_ptr<const PcmCacheFile> cacheFile() const;

  // By name from the running engine's asset folder (the build's when none runs).
  // An unknown name or a broken definition logs an error and gives null.
  static std::shared_ptr<const AudioClip> load(std::string_view name);
  static std::shared_ptr<const AudioClip> load(const std::string& assetDir, std::string_view name);
  // Forgets every rendered clip; players keep the ones they hold.
  static void clearCache();

  // Clips loaded from now on render on a background thread, so the first play
  // rarely waits. For a run that sounds; headless runs leave it off.
  static void setBackgroundRendering(bool on);
  // For a quit: stops the background thread at once and waits for it. A track
  // it was rendering is dropped (its temporary file removed, nothing half
  // written is left) and stays silent; clips it had not reached render when
  // first used. Background rendering stays off until set again.
  static void stopBackgroundRendering();
  // While held, the background thread renders only the clips a player waits
  // for (prepareSoon), so a window's first frame has the machine to itself.
  static void holdBackgroundRendering(bool hold);
  // Keeps rendered samples in `dir` between runs, keyed by a hash of the
  // definition; empty (the default, and always in tests) keeps none.
  static void setDiskCache(std::string dir);
  // Removes the files in the disk cache that no definition in `assetDir`
  // renders to any more (edited or removed sounds, older versions). On the
  // background thread, after its renders, when it runs; else now.
  static void pruneDiskCache(const std::string& assetDir);
  // $XDG_CACHE_HOME/starlane/sounds, else ~/.cache/starlane/sounds; empty without either.
  static std::string defaultDiskCache();
  // Clips at least this long stream from the disk cache (default 8 s: every
  // music track, no effect). Tests lower it to stream short clips.
  static void setStreamSeconds(float seconds);
  // Bytes of samples all loaded clips hold in memory now (streamed clips hold none).
  static std::size_t bytesInMemory();

 private:
  std::string name_;
  float length_ = 0;
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> rendered_{false};
  mutable std::atomic<std::size_t> heldBytes_{0};
  mutable synth::PcmBuffer pcm_;
  mutable std::shared_ptr<const PcmCacheFile> file_;  // set once by render(), when streamed
  mutable std::once_flag loadOnce_;                   // pcm() of a streamed clip
  std::optional<synth::Prepared> definition_;
  std::uint64_t key_ = 0;  // hash of the definition text, for the disk cache
  void render() const;
  bool renderToDisk(const std::string& path) const;
  bool keepOnDisk(const std::string& path) const;
};

// A clip as players and scene files hold it: shared, empty for none.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  // Implicit: a loaded clip is a reference to it.
  AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}  // NOLINT
  // By asset name; empty (with the error logged) when there is no such clip.
  static AudioClipRef named(std::string_view name) { return AudioClip::load(name); }
  // A clip made by code, e.g. a test tone.
  static AudioClipRef fromPcm(std::string name, synth::PcmBuffer pcm) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
  }

  const AudioClip* get() const { return clip_.get(); }
  const AudioClip* operator->() const { return clip_.get(); }
  const AudioClip& operator*() const { return *clip_; }
  const std::shared_ptr<const AudioClip>& shared() const { return clip_; }
  explicit operator bool() const { return clip_ != nullptr; }
  bool operator==(const AudioClipRef& o) const { return clip_ == o.clip_; }

  // "" and 0 for none, so callers need not test first.
  std::string name() const { return clip_ ? clip_->name() : std::string(); }
  float length() const { return clip_ ? clip_->length() : 0.0f; }

 private:
  std::shared_ptr<const AudioClip> clip_;
};

// Scene files name clips: "clip": "player_shot"; null for none.
template <>
struct FieldTraits<AudioClipRef> {
  static bool load(const nlohmann::json& j, AudioClipRef& out, LoadContext& ctx);
};

}  // namespace eng
