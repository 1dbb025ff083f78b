#pragma once
// The players' voices on SDL2_mixer: a 44100 Hz stereo 16-bit device with 64
// channels, so that a full ring of effects, the music and the ambience all
// sound at once. Each clip becomes a mixer chunk the first time it plays, kept
// for the rest of the run; a pitch other than 1 plays a resampled copy, made
// once per clip and pitch. A clip that streams from its cache file (music)
// plays through a ring fed by a feeder thread instead: the channel loops a
// short silence and its effect hook replaces that with the stream, so volume,
// pause and halting work as for any chunk. A long clip still rendering when
// asked for starts once it is ready, so the frame never waits for it.

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/synth.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace eng {
class AudioSystem;
class Engine;
}  // namespace eng

namespace eng::sdl {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kMixChannels = 64;

  // Null, with the reason in *error, when the device does not open.
  static std::unique_ptr<SdlAudioBackend> open(std::string* error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view name() const override { return "SDL mixer"; }
  VoiceId play(const AudioClipRef& clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setVolume(VoiceId voice, float volume) override;
  void setLoop(VoiceId voice, bool loop) override;
  bool active(VoiceId voice) const override;
  float position(VoiceId voice) const override;
  void update(float unscaledDt) override;

  // Mixer chunks made so far (one per clip and pitch).
  std::size_t chunkCount() const { return chunks_.size(); }
  // Voices that play from a cache file now.
  int streamingCount() const;

 private:
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the samples a direct chunk points into
    std::vector<std::int16_t> resampled;    // empty when the chunk plays the clip's own samples
    Mix_Chunk* chunk = nullptr;
    std::int64_t frames = 0;
  };
  struct Channel {
    // Frames the mixer has taken from this channel's chunk since it started; the
    // audio thread adds to it, so it is the true position even across stalls.
    std::atomic<std::int64_t> framesMixed{0};
    VoiceId voice = 0;
    const Chunk* chunk = nullptr;          // a voice from memory
    std::shared_ptr<AudioStream> stream;   // a voice from a cache file
    AudioClipRef waiting;                  // a long clip still rendering; starts when ready
    std::string streamName;                // the streaming clip, for its errors
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    // Looping was switched on after a single pass started: it goes on when that pass ends.
    bool loopWhenDone = false;
  };

  SdlAudioBackend() = default;
  const Chunk* chunkFor(const AudioClipRef& clip, float pitch);
  bool start(int channel, const Chunk& chunk, bool loop);
  // Starts the channel's clip now that it is ready; false when it cannot sound.
  bool startReady(int channel, const AudioClipRef& clip);
  void finishStream(int channel);
  int channelOf(VoiceId voice) const;
  int freeChannel() const;

  std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Chunk>> chunks_;
  std::unique_ptr<Channel[]> channels_;
  Mix_Chunk* silence_ = nullptr;  // what a streaming channel loops under its effect
  StreamFeeder feeder_;
  VoiceId nextVoice_ = 1;
  bool warnedFull_ = false;
};

// The mixer's input for a clip: `speed` × its length shorter, at `outRate`,
// stereo; linear interpolation between frames.
synth::PcmBuffer resampleForMixer(const synth::PcmBuffer& in, double speed, int outRate);

// Matches AudioDeviceOpener.
std::unique_ptr<AudioBackend> openAudioDevice(std::string* error);
// Audio through the SDL mixer, or silent (one warning) when the device does not open.
AudioSystem& installSdlAudio(Engine& engine);

}  // namespace eng::sdl
