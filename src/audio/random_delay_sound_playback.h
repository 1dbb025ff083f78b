#pragma once
// RandomDelaySoundPlayback: ambience effects at random intervals of game time.
//
// Each sound starts a chain of PlaySound calls, and one more chain starts after
// initialDelayInSeconds, so k sounds keep k + 1 chains running; each call plays
// a sound drawn at random, not necessarily its own.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <vector>

namespace starlane {

class RandomDelaySoundPlayback : public eng::Component {
  STARLANE_COMPONENT(RandomDelaySoundPlayback, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<eng::AudioClipRef> sounds;
  float minDelayInSeconds = 5;
  float maxDelayInSeconds = 5;
  float initialDelayInSeconds = 0;

  static void declareFields(eng::FieldList& f);
  void onStart() override;

  void PlaySound();

 private:
  float nextDelay() const;
};

}  // namespace starlane
