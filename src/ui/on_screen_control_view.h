#pragma once
// OnScreenControlView: draws one on-screen control (JoystickCustom) where the
// player can find it. At rest it sits at `restViewport` (fractions of the view,
// bars excluded); a floating pad jumps to where the finger came down and its
// "Knob" child follows the pad's deflection; a "Pressed" child shows while a
// finger holds the control. Its sprites are faint at rest and bright while held,
// so the controls never hide the course.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace starlane {

class JoystickCustom;

class OnScreenControlView : public eng::Component {
  STARLANE_COMPONENT(OnScreenControlView, eng::Component)
 public:
  eng::Ref<JoystickCustom> control;  // the object's own when not set
  eng::Vec2 restViewport{0.5f, 0.5f};
  bool floating = false;
  float knobTravel = 0.16f;  // world units at full deflection
  float idleAlpha = 0.45f;
  float heldAlpha = 0.9f;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void setAlpha(float alpha);
  eng::Ref<eng::SceneObject> knob_;
  eng::Ref<eng::SceneObject> pressed_;
  float shownAlpha_ = -1;
};

}  // namespace starlane
