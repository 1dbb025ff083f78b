#pragma once
// PooledAudioPlayer: one player of the effect manager's ring.
//
// A player is busy from the moment Play or Loop starts a clip on it until it is
// stopped or its done-call runs. The done-call is not cancelled by Stop: it runs
// when its delay has passed whatever happened meanwhile, so a player that was
// stopped and taken again before an old done-call fires is freed (and loses its
// clip) at that moment.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class AudioSource;
}

namespace starlane {

class PooledAudioPlayer : public eng::Component {
  STARLANE_COMPONENT(PooledAudioPlayer, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  // Full volume fades to silence in 8 s.
  static constexpr float kFadeOutPerSecond = 0.125f;

  eng::Ref<eng::AudioSource> audioPlayer;
  bool isAvailable = true;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;

  // Adds the audio player to this object (players made at run time).
  void Init();
  // Once; OnDonePlaying runs after the clip's length in game time.
  void Play(const eng::AudioClipRef& audioClipToPlay, float volume);
  // Until stopped; no done-call.
  void Loop(const eng::AudioClipRef& audioClipToPlay, float volume);
  void Pause(bool shouldPause);
  bool IsLooping() const;
  void Stop();
  void OnDonePlaying();
  // Lowers the volume every frame of game time and stops the player at 0.
  void FadeOut();

 private:
  eng::Routine FadeOutRoutine(eng::AudioClipRef clip);
};

}  // namespace starlane
