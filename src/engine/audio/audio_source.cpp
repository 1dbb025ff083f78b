/*
 * Turns the play, pause and stop calls on an audio player into commands for a single backend
 * voice, whose id sits in voice_, with 0 meaning none. play() is where a voice starts, and it
 * takes loop, volume and pitch as they stand at that moment. Later changes to loop, volume and
 * mute are passed on to the voice, while pitch waits for the next start. The backend is looked up
 * again on each use, because the audio system may be absent. Disabling and destroying both end in
 * stop().
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace eng {
namespace {

// Below this a voice would take minutes to move; above it the resampled clip
// turns to noise.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 3.0f;

bool gWarnedNotInstalled = false;
void resetWarning() { gWarnedNotInstalled = false; }
const bool kWarningReset = ClassState::add(&resetWarning);

AudioBackend* backend() {
  AudioSystem* system = audioSystem();
  if (!system) {
    // Installing it here could happen in the middle of the engine walking its
    // systems (a contact that plays a sound), so the player stays silent instead.
    if (!gWarnedNotInstalled) {
      gWarnedNotInstalled = true;
      Log::warning("AudioSource: audio is not installed (eng::installAudio); players stay silent");
    }
    return nullptr;
  }
  return &system->backend();
}

// The backend of a voice that already exists: it was installed when the voice started.
AudioBackend* existingBackend() {
  AudioSystem* system = audioSystem();
  return system ? &system->backend() : nullptr;
}

}  // namespace

void AudioSource::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("clip", &AudioSource::clip_)
      .add("loop", &AudioSource::loop_)
      .add("volume", &AudioSource::volume_)
      .add("pitch", &AudioSource::pitch_)
      .add("playOnAwake", &AudioSource::playOnAwake_)
      .add("mute", &AudioSource::mute_);
}

bool AudioSource::voiceActive() const {
  // A clip that ran out leaves its id in voice_ until stop() runs, so a non-zero id alone does not
  // mean sound and the backend has to be asked.
  if (voice_ == 0) return false;
  const AudioBackend* b = existingBackend();
  return b && b->active(voice_);
}

void AudioSource::setClip(const AudioClipRef& clip) {
  if (clip == clip_) return;
  stop();
  clip_ = clip;
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0)
    if (AudioBackend* b = existingBackend()) b->setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
  // While muted the new volume is only remembered: setVolume(0.5) sends 0 to the voice, and
  // setMute(false) later sends 0.5.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0)
    if (AudioBackend* b = existingBackend()) b->setVolume(voice_, effectiveVolume());
}

void AudioSource::setPitch(float pitch) { pitch_ = pitch; }

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0)
    if (AudioBackend* b = existingBackend()) b->setVolume(voice_, effectiveVolume());
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::warning("AudioSource on \"{}\": cannot play a disabled audio player", name());
    return;
  }
  // A paused voice that the backend no longer counts as active falls through and starts afresh.
  if (paused_ && voiceActive()) {
    unPause();
    return;
  }
  // The old voice has to end before voice_ is overwritten below, or nothing would hold its id to
  // stop it.
  stop();
  if (!clip_) return;
  AudioBackend* b = backend();
  if (!b) return;
  VoiceParams params;
  params.loop = loop_;
  params.volume = effectiveVolume();
  // pitch_ itself stays as set: a pitch of 10 plays at 3 and a pitch of 0 at 0.05, yet pitch()
  // still returns 10 or 0.
  params.pitch = std::clamp(pitch_, kMinPitch, kMaxPitch);
  voice_ = b->play(clip_, params);
}

void AudioSource::stop() {
  if (voice_ != 0)
    if (AudioBackend* b = existingBackend()) b->stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::pause() {
  if (!voiceActive() || paused_) return;
  // voiceActive() has just returned true, which needs a backend, so the pointer is not null here.
  existingBackend()->setPaused(voice_, true);
  paused_ = true;
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  if (voiceActive()) existingBackend()->setPaused(voice_, false);
}

bool AudioSource::isPlaying() const { return !paused_ && voiceActive(); }

bool AudioSource::isPaused() const { return paused_ && voiceActive(); }

float AudioSource::time() const {
  if (!voiceActive()) return 0;
  return existingBackend()->position(voice_);
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace eng
