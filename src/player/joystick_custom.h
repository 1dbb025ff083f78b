#pragma once
// JoystickCustom: one on-screen control (the floating move pad or a fire button).
//
// A control latches the first finger that touches down inside its zone and
// follows only that finger, even outside the zone, until it lifts; a finger
// taken by another control is let go. A pad measures the finger's offset from
// where it came down (a floating pad), scaled to [-1, 1] by half the zone.
// The ship reads the pad's position and the buttons' press states in
// on-screen-button mode.
//
// While no finger is on the screen the left mouse button counts as one more
// finger, so a player who chose the pad on a desktop can click it. A zone may
// be given in fractions of the view (viewZone) and then follows the window.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <vector>

namespace starlane {

class JoystickCustom : public eng::Component {
  STARLANE_COMPONENT(JoystickCustom, eng::Component)
 public:
  // Class-wide: every control of the scene, collected once.
  static inline std::vector<eng::Ref<JoystickCustom>> joysticks;
  static inline bool enumeratedJoysticks = false;
  static inline float tapTimeDelta = 0.3f;

  static constexpr int kMouseFinger = -2;  // the left mouse button as a finger

  bool touchPad = false;
  eng::Rect touchZone;  // screen pixels from the bottom-left
  // When set: touchZone in fractions of the view (the GUI camera's, bars
  // excluded), measured again every frame.
  eng::Rect viewZone;
  // The finger travel that reads as full deflection, in fractions of the view's
  // height; 0: half the zone. A big zone needs it, or the pad asks for long drags.
  float padReach = 0;
  eng::Vec2 deadZone;
  bool normalize = false;
  eng::Vec2 position;  // pad deflection in [-1, 1] per axis
  int tapCount = 0;
  int lastFingerId = -1;
  float tapTimeWindow = 0;
  eng::Vec2 fingerDownPos;
  float fingerDownTime = 0;
  bool isSinglePressionButton = false;
  bool isAlreadyPressed = false;

  static void declareFields(eng::FieldList& f);
  void onUpdate() override;
  // A hidden control lets go, so the ship never keeps flying on a deflection no finger holds.
  void onDisable() override { ResetJoystick(); }

  // A new press, reported once.
  virtual bool IsFingerDown();
  // Held (once only, for a single-press button).
  virtual bool IsFinger();
  // Released since the press was reported.
  virtual bool IsFingerUp();

  void ResetJoystick();
  // Lets go of `fingerId` when this control holds it.
  void LatchedFinger(int fingerId);
  // Switches the control off; the class-wide list is collected again.
  void Disable();

  // The dead zone rule for one axis.
  static float ApplyDeadZone(float value, float deadZone, bool normalize);

 private:
  static void resetClassState() {
    joysticks.clear();
    enumeratedJoysticks = false;
    tapTimeDelta = 0.3f;
  }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
