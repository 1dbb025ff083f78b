/*
 * Changes a sprite's colour through two chained tweens. FadeInThenOut starts the first, whose
 * completion message starts the second after a delay; both go through fadeTo and write the colour
 * in OnColorUpdated.
 */
#include "effects/sprite_fader_script.h"

#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

// fadeTo passes completions by name, so the two callbacks must stay listed here under the same
// names.
STARLANE_MESSAGES(SpriteFaderScript, STARLANE_MSG(FadeOut), STARLANE_MSG(FadeInThenOut),
                  STARLANE_MSG(OnFadeInBeforeOutCompleteCallBack), STARLANE_MSG(OnFadeInOutCompleteCallBack))

void SpriteFaderScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("targetColor", &SpriteFaderScript::targetColor)
      .add("tweenDuration", &SpriteFaderScript::tweenDuration)
      .add("delayInBetween", &SpriteFaderScript::delayInBetween);
}

void SpriteFaderScript::onCreate() { sprite = getComponent<eng::SpriteRenderer>(); }

void SpriteFaderScript::FadeOut() {
  if (sprite) sprite->color = eng::Color::clear();
}

// With the default values the sequence takes 3 seconds in, 3 held and 3 out, 9 in all.
void SpriteFaderScript::FadeInThenOut() { fadeTo(targetColor, 0, "OnFadeInBeforeOutCompleteCallBack"); }

void SpriteFaderScript::OnFadeInBeforeOutCompleteCallBack() {
  fadeTo(eng::Color::clear(), delayInBetween, "OnFadeInOutCompleteCallBack");
}

void SpriteFaderScript::OnColorUpdated(eng::Color color) {
  if (sprite) sprite->color = color;
}

void SpriteFaderScript::fadeTo(eng::Color target, float delay, const char* completion) {
  if (!sprite) return;
  // The callback holds a checked reference, so a colour update that comes after this component is
  // destroyed does nothing.
  eng::Ref<SpriteFaderScript> self(this);
  eng::Tween::value(&object(), sprite->color, target, tweenDuration)
      .delay(delay)
      .onColor([self](eng::Color c) {
        if (self) self->OnColorUpdated(c);
      })
      .onComplete(completion);
}

}  // namespace starlane
