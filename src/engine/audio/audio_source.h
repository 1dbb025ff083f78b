#pragma once
// AudioSource: an audio player on a scene object. It plays one clip at a time,
// once or looped, at its volume and pitch; there is no positional sound.
//
// Scene fields: "clip" (a sound or music name), "loop", "volume" (0..1),
// "pitch" (playback speed), "playOnAwake" (play each time the player becomes
// enabled and active), "mute". Disabling the player or its object stops it.

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <algorithm>

namespace eng {

class AudioSource : public Component {
  STARLANE_COMPONENT(AudioSource, Component)
 public:
  static void declareFields(FieldList& f);

  const AudioClipRef& clip() const { return clip_; }
  // A different clip stops what plays.
  void setClip(const AudioClipRef& clip);
  bool loop() const { return loop_; }
  // Turned off while looping: the current pass plays to its end.
  void setLoop(bool loop);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  // Applies from the next play().
  void setPitch(float pitch);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // From the beginning; a paused player resumes instead. A disabled player
  // (or one on an inactive object) does not play.
  void play();
  void stop();
  void pause();
  void unPause();
  // Sounding: started, not paused, not finished.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip; 0 when stopped.
  float time() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool voiceActive() const;
  // A scene file may set any number; the voice gets 0..1.
  float effectiveVolume() const { return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f); }

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnAwake_ = true;
  bool mute_ = false;

  VoiceId voice_ = 0;
  bool paused_ = false;
};

}  // namespace eng
