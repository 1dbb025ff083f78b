/*
 * Blinks a sprite in a routine and switches its object off once the count is used up. onCreate
 * keeps the sprite's colour for Blink to return to, Activate sets the count and starts Blink, and
 * a running Blink goes on reading that count from the shared field.
 */
#include "player/player_shield_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

void PlayerShieldScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("shieldBlinkCount", &PlayerShieldScript::shieldBlinkCount)
      .add("defaultShieldBlinkCount", &PlayerShieldScript::defaultShieldBlinkCount)
      .add("shieldTimeUpSound", &PlayerShieldScript::shieldTimeUpSound);
}

void PlayerShieldScript::onCreate() {
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  if (mySpriteRdr) {
    originalColor = mySpriteRdr->color;
    originalColor.a = 1;
  }
}

void PlayerShieldScript::Activate(int newShieldBlinkCount) {
  shieldBlinkCount = newShieldBlinkCount == -1 ? defaultShieldBlinkCount : newShieldBlinkCount;
  object().setActive(true);
  startRoutine(Blink());
}

void PlayerShieldScript::Deactivate() { object().setActive(false); }

eng::Routine PlayerShieldScript::Blink() {
  float delay = 0.5f;
  int i = 0;
  // A count of 0 or below switches the shield off at once, before any colour change or wait.
  if (shieldBlinkCount <= 0) {
    Deactivate();
    co_return;
  }
  for (;;) {
    // With reduced flashing the shield only dims instead of vanishing.
    if (mySpriteRdr)
      mySpriteRdr->color = eng::Accessibility::blinkMayHide()
                               ? eng::Color(1, 0, 0, 0)
                               : eng::Color(originalColor.r, originalColor.g, originalColor.b, 0.6f);
    co_await eng::waitSeconds(delay);
    if (mySpriteRdr) mySpriteRdr->color = eng::Color(originalColor.r, originalColor.g, originalColor.b, 1);
    co_await eng::waitSeconds(delay);
    // The first cycle asks for two waits of 0.5 s, the next for two of 0.25 s, so the requested
    // waits stay within 2 s in total.
    delay *= 0.5f;
    // With a count of 100 this holds at i == 70, once; a count that stays below 30 plays no sound.
    if (shieldBlinkCount - i == 30)
      if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(shieldTimeUpSound);
    ++i;
    // Read anew each cycle: a later activation may have changed the count.
    if (i >= shieldBlinkCount) {
      Deactivate();
      co_return;
    }
  }
}

}  // namespace starlane
