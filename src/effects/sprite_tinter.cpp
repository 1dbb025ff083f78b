#include "effects/sprite_tinter.h"

#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

STARLANE_MESSAGES(SpriteTinter, STARLANE_MSG(Tint))

void SpriteTinter::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("targetColorTint", &SpriteTinter::targetColorTint)
      .add("tweenDuration", &SpriteTinter::tweenDuration);
}

void SpriteTinter::onStart() {
  spriteRenderer = getComponent<eng::SpriteRenderer>();
  if (targetColorTint.a != 0) Tint();
}

void SpriteTinter::Tint() {
  // A retint from a trigger may come before this tinter's first frame.
  if (!spriteRenderer) spriteRenderer = getComponent<eng::SpriteRenderer>();
  if (!spriteRenderer) return;
  // Two tints at once would fight over the colour, and the older could end
  // last: the newest target is the one that holds.
  tint_.stop();
  eng::Ref<SpriteTinter> self(this);
  tint_ = eng::Tween::value(&object(), spriteRenderer->color, targetColorTint, tweenDuration)
              .onColor([self](eng::Color c) {
                if (self) self->OnColorUpdated(c);
              });
}

void SpriteTinter::Retint(eng::Color targetColor) {
  // Whole-screen tints are softened with reduced flashing: most of the way back to no tint.
  targetColorTint = targetColor.a != 0 ? eng::Accessibility::flashColor(targetColor, eng::Color::white()) : targetColor;
  if (targetColorTint.a != 0) Tint();
}

void SpriteTinter::OnColorUpdated(eng::Color color) {
  currentColorTint = color;
  if (spriteRenderer) spriteRenderer->color = color;
}

}  // namespace starlane
