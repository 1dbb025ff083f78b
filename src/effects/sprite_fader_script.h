#pragma once
// SpriteFaderScript: fades its sprite in to a colour, holds, and fades it out.
//
// The title screen calls FadeInThenOut for its glints. A call while a fade
// runs starts a second pair of tweens from the colour the sprite has then;
// both pairs keep writing, the later one last each frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class SpriteRenderer;
}

namespace starlane {

class SpriteFaderScript : public eng::Component {
  STARLANE_COMPONENT(SpriteFaderScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Color targetColor{0, 1, 1, 1};
  float tweenDuration = 3;   // seconds for each fade
  float delayInBetween = 3;  // seconds shown at targetColor
  eng::Ref<eng::SpriteRenderer> sprite;  // its own, taken when created

  static void declareFields(eng::FieldList& f);

  void onCreate() override;

  // Hides the sprite at once (colour 0, 0, 0, 0).
  void FadeOut();
  // From the current colour to targetColor, then after delayInBetween to clear.
  void FadeInThenOut();
  void OnColorUpdated(eng::Color color);
  void OnFadeInBeforeOutCompleteCallBack();
  void OnFadeInOutCompleteCallBack() {}

 private:
  void fadeTo(eng::Color target, float delay, const char* completion);
};

}  // namespace starlane
