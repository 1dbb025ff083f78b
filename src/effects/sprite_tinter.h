#pragma once
// SpriteTinter: eases its object's sprite towards a tint colour.
//
// Level event triggers retint the background through it. A target with alpha
// 0 only records the colour, so a scene can hold a tint back until asked.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"

namespace eng {
class SpriteRenderer;
}

namespace starlane {

class SpriteTinter : public eng::Component {
  STARLANE_COMPONENT(SpriteTinter, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Color targetColorTint = eng::Color::clear();
  eng::Color currentColorTint = eng::Color::clear();
  float tweenDuration = 0;  // seconds
  eng::Ref<eng::SpriteRenderer> spriteRenderer;  // its own, taken before the first frame

  static void declareFields(eng::FieldList& f);

  void onStart() override;

  // From the sprite's colour now to targetColorTint in tweenDuration seconds.
  void Tint();
  // Records the target, and tints when it is not fully transparent.
  void Retint(eng::Color targetColor);
  // Each step of the tint (colour tweens carry no message argument, so the
  // tween calls it directly).
  void OnColorUpdated(eng::Color color);

 private:
  eng::TweenHandle tint_;
};

}  // namespace starlane
