#pragma once
// AudioClip: one sound effect or music track, read from its definition
// (assets/sounds/<name>.json, else assets/music/<name>.json) the first time a
// scene or the code names it, then shared by every player for the rest of the
// run. Its length is known at once; its samples are rendered when first asked
// for (or earlier on a background thread, see setBackgroundRendering), so a
// run that plays nothing renders nothing. Clips never change once made, so
// players and the mixer may hold them for as long as they like.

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

class AudioClip {
 public:
  AudioClip(std::string name, synth::PcmBuffer pcm);
  // Rendered when its samples are first needed.
  AudioClip(std::string name, synth::Prepared definition);

  const std::string& name() const { return name_; }
  // Seconds at normal pitch.
  float length() const { return length_; }
  // Renders on the first call (or waits for the background render under way); any thread.
  // A render that fails logs an error and gives a silent clip.
  const synth::PcmBuffer& pcm() const;
  bool rendered() const;

  // By name from the running engine's asset folder (the build's when none runs).
  // An unknown name or a broken definition logs an error and gives null.
  static std::shared_ptr<const AudioClip> load(std::string_view name);
  static std::shared_ptr<const AudioClip> load(const std::string& assetDir, std::string_view name);
  // Forgets every rendered clip; players keep the ones they hold.
  static void clearCache();

  // Clips loaded from now on render on a background thread, so the first play
  // rarely waits. For a run that sounds; headless runs leave it off.
  static void setBackgroundRendering(bool on);
  // Keeps rendered samples in `dir` between runs, keyed by a hash of the
  // definition; empty (the default, and always in tests) keeps none.
  static void setDiskCache(std::string dir);
  // $XDG_CACHE_HOME/starlane/sounds, else ~/.cache/starlane/sounds; empty without either.
  static std::string defaultDiskCache();

 private:
  std::string name_;
  float length_ = 0;
  mutable std::once_flag renderOnce_;
  mutable std::atomic<bool> rendered_{false};
  mutable synth::PcmBuffer pcm_;
  std::optional<synth::Prepared> definition_;
  std::uint64_t key_ = 0;  // hash of the definition text, for the disk cache
  void render() const;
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
