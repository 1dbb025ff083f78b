#pragma once
// AudioBackend: where the voices of the audio players sound. The SDL mixer is
// one; HeadlessAudioBackend plays nothing but keeps each voice's state and
// position by the frame time, so a run without a sound device (tests, servers,
// a machine whose device failed to open) behaves exactly like one with sound.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One playing (or paused) clip. 0 is no voice.
using VoiceId = std::uint32_t;

struct VoiceParams {
  bool loop = false;
  float volume = 1;  // 0..1, mute already applied
  float pitch = 1;   // playback speed, > 0
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Starts the clip from its beginning; 0 when it cannot sound (no free channel).
  virtual VoiceId play(const AudioClipRef& clip, const VoiceParams& params) = 0;
  // Unknown or finished voices are ignored by every call below.
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // Turning looping off lets the voice finish its current pass.
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  // Still sounding or paused: it has neither finished nor been stopped.
  virtual bool active(VoiceId voice) const = 0;
  // Seconds into the clip.
  virtual float position(VoiceId voice) const = 0;

  // Once a frame, before the game's code runs, with the real frame time.
  virtual void update(float /*unscaledDt*/) {}
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    VoiceParams params;
    double position = 0;  // seconds into the clip
    bool paused = false;
  };

  std::string_view name() const override { return "headless"; }
  VoiceId play(const AudioClipRef& clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setVolume(VoiceId voice, float volume) override;
  void setLoop(VoiceId voice, bool loop) override;
  bool active(VoiceId voice) const override;
  float position(VoiceId voice) const override;
  // Advances every unpaused voice; a non-looping one ends at its clip's length.
  void update(float unscaledDt) override;

  // What sounds now (paused voices included), oldest first.
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* voice(VoiceId id) const;
  // The names of every clip started since the backend was made, in order.
  const std::vector<std::string>& history() const { return history_; }
  // Unpaused voices playing this clip.
  int playingCount(std::string_view clipName) const;

 private:
  Voice* find(VoiceId id);
  std::vector<Voice> voices_;
  std::vector<std::string> history_;
  VoiceId nextId_ = 1;
};

}  // namespace eng
