#pragma once
// JoystickCustom: one on-screen control (the floating move pad or a fire button).
//
// Declared for the ship, which reads the pad's position and the buttons' press
// states in on-screen-button mode; turning touches into them lands with the
// touch input. Until then a control reports no deflection and no press.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class JoystickCustom : public eng::Component {
  STARLANE_COMPONENT(JoystickCustom, eng::Component)
 public:
  eng::Vec2 position;  // pad deflection in [-1, 1] per axis

  // A new press, reported once.
  virtual bool IsFingerDown() { return false; }
  // Held.
  virtual bool IsFinger() { return false; }
};

}  // namespace starlane
