#pragma once
// LoopingSoundPlayback: ambience clips looped on the effect pool for as long as
// it runs. Being loops, they follow the sound switch and are never cut off by
// short effects.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace starlane {

class PooledAudioPlayer;

class LoopingSoundPlayback : public eng::Component {
  STARLANE_COMPONENT(LoopingSoundPlayback, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<eng::AudioClipRef> sounds;
  // One entry per sound; empty while that sound does not play.
  std::vector<eng::Ref<PooledAudioPlayer>> audioPlayers;
  bool shouldAutostart = true;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;

  // Loops every sound that is not playing yet, at volume 1.
  void Play();
  void Stop();
};

}  // namespace starlane
