#pragma once
// MusicManager: the menu music, on the manager's own audio player.
//
// Each screen names its music and the manager swaps to it. One manager lives
// for the whole run (a copy in a later scene destroys itself). The switch and
// the volume are kept in the preference store ("musicIsOn", "musicVolume").
// The level music is not played here but looped through the effect pool.

#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class AudioSource;
}

namespace starlane {

class MusicManager : public eng::Component {
  STARLANE_COMPONENT(MusicManager, eng::Component)
 public:
  static constexpr float kDefaultVolume = 0.45f;

  static inline eng::Ref<MusicManager> mInstance;
  // The player has been started and not stopped since.
  static inline bool mAudioHasBegin = false;
  static inline bool mIsOn = true;  // music switch

  std::vector<eng::AudioClipRef> defaultMusicAudioClip;  // the menu music pool
  float globalVolume = kDefaultVolume;                 // music volume, 0 to 1

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;

  void TurnOn(bool shouldTurnOn, bool shouldSaveToPref);
  void StopMusic();
  // Loops `musicClip`; with the music on it starts from its beginning.
  void SwapMusic(const eng::AudioClipRef& musicClip);
  // A clip drawn from defaultMusicAudioClip; nothing when the pool is empty.
  void SwapToDefaultMusic();
  // None unless the music has begun.
  eng::AudioClipRef GetPlayingAudioClip() const;
  void SetGlobalVolume(float volume);

 private:
  eng::AudioSource* player() const;

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
