#pragma once
// PlayerShieldScript: the blinking shield on the ship's child "Shield".
//
// While the shield object is active the ship takes no damage. Each activation
// blinks it for a number of cycles whose delay halves every cycle, so it starts
// slow and ends flickering once a frame; 30 cycles before it goes off a warning
// sound plays.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class SpriteRenderer;
}

namespace starlane {

class PlayerShieldScript : public eng::Component {
  STARLANE_COMPONENT(PlayerShieldScript, eng::Component)
 public:
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  int shieldBlinkCount = 100;         // blink cycles of the current activation
  int defaultShieldBlinkCount = 100;  // used when an activation asks for -1
  eng::Color originalColor;           // the sprite's colour with alpha 1
  eng::AudioClipRef shieldTimeUpSound;

  static void declareFields(eng::FieldList& f);

  // The blink routine of the current activation.
  virtual eng::Routine Blink();
  void onCreate() override;

  // -1 takes defaultShieldBlinkCount. An activation while the shield is up
  // starts a second routine; the first to reach the (shared) count ends both.
  void Activate(int newShieldBlinkCount);
  void Deactivate();
};

}  // namespace starlane
