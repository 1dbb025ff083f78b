#pragma once
// AudioClip: one sound effect or music track, rendered from its definition
// (assets/sounds/<name>.json, else assets/music/<name>.json) the first time a
// scene or the code names it, then shared by every player for the rest of the
// run. Clips never change once made, so players and the mixer may hold them
// for as long as they like.

#include "engine/audio/synth.h"
#include "engine/core/fields.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, synth::PcmBuffer pcm);

  const std::string& name() const { return name_; }
  // Seconds at normal pitch.
  float length() const { return length_; }
  const synth::PcmBuffer& pcm() const { return pcm_; }

  // By name from the running engine's asset folder (the build's when none runs).
  // An unknown name or a broken definition logs an error and gives null.
  static std::shared_ptr<const AudioClip> load(std::string_view name);
  static std::shared_ptr<const AudioClip> load(const std::string& assetDir, std::string_view name);
  // Forgets every rendered clip; players keep the ones they hold.
  static void clearCache();

 private:
  std::string name_;
  synth::PcmBuffer pcm_;
  float length_ = 0;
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
