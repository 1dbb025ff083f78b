#pragma once
// SoundFxManager: every sound effect of the game, played through a ring of 32
// pooled players so that effects overlap without creating players during play.
//
// One manager lives for the whole run (a copy in a later scene destroys itself)
// and is reached through mInstance. It also loops clips on the pool; the level
// music is such a loop, so it follows this manager's switch, not the music one.
// The switch and the volume are kept in the preference store ("soundIsOn",
// "soundVolume").

#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class AudioSource;
}

namespace starlane {

class PooledAudioPlayer;

class SoundFxManager : public eng::Component {
  STARLANE_COMPONENT(SoundFxManager, eng::Component)
 public:
  static constexpr int kPooledPlayerCount = 32;

  // The live manager; absent before the first one is created.
  static inline eng::Ref<SoundFxManager> mInstance;

  // Effects that other objects play by name.
  eng::AudioClipRef popupOpenSound;
  eng::AudioClipRef joystickNavSound;
  eng::AudioClipRef buttonClickSound;
  eng::AudioClipRef menuSlidingSound;
  eng::AudioClipRef scoreSound;

  float globalVolume = 1;  // effect volume, 0 to 1
  std::vector<eng::Ref<PooledAudioPlayer>> audioPlayers;
  int currentAudioPlayerIndex = 0;  // where the next free-player search starts
  bool mIsOn = true;
  eng::Ref<eng::AudioSource> musicAudioPlayer;  // the manager's own player

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;

  // Once at globalVolume, when the switch is on.
  void Play(const eng::AudioClipRef& audioClipToPlay);
  // Another object's player at globalVolume, when the switch is on.
  void Play(eng::AudioSource* audioPlayer);
  // Loops at `volume` as given (not scaled), paused at once while the switch is
  // off. Null for an absent clip.
  PooledAudioPlayer* Loop(const eng::AudioClipRef& audioClipToPlay, float volume);
  void PlayClickSound();
  // The click of a pressed control, when a sound manager is up (screens run without one too).
  static void Click();
  void StopAllSounds();
  // Later effects only: players already playing keep their volume.
  void SetGlobalVolume(float volume);
  // Pauses (off) or resumes (on) every looping player.
  void TurnOn(bool shouldTurnOn);
  void FadeOut(const eng::AudioClipRef& audioClip);
  bool IsPlaying(const eng::AudioClipRef& audioClip) const;
  PooledAudioPlayer* GetAudioPlayerPlaying(const eng::AudioClipRef& audioClip) const;
  // The next player to use: the first free one from currentAudioPlayerIndex,
  // else the one handed out longest ago; a looping player gives way to the next
  // non-looping one.
  PooledAudioPlayer* GetFreeAudioPlayer();

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
