/*
 * Turns fingers, or the left mouse button, into a pad deflection and button presses. onUpdate ages
 * the tap window, measures the zone and walks the frame's touches: one that begins in the zone is
 * latched in lastFingerId, the other controls let it go, and its travel becomes position.
 * IsFingerDown, IsFinger and IsFingerUp answer from lastFingerId, tapCount and isAlreadyPressed
 * and also change isAlreadyPressed, so the order in which they are called matters.
 */
#include "player/joystick_custom.h"

#include "engine/controls/touch_zone.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>

namespace starlane {

namespace {

// This frame's fingers; with none on the screen, the left mouse button as one.
std::vector<eng::Touch> fingers() {
  const eng::InputState& in = eng::Input::state();
  if (in.touchCount() > 0) return in.touches();
  eng::Touch mouse;
  mouse.fingerId = JoystickCustom::kMouseFinger;
  mouse.position = in.pointerPosition();
  // The press is tested before the hold, so a frame that reports both yields Began, the one phase
  // that can latch a control.
  if (in.getMouseButtonDown(0))
    mouse.phase = eng::TouchPhase::Began;
  else if (in.getMouseButton(0))
    mouse.phase = eng::TouchPhase::Moved;
  else if (in.getMouseButtonUp(0))
    mouse.phase = eng::TouchPhase::Ended;
  else
    return {};
  return {mouse};
}

}  // namespace

void JoystickCustom::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("touchPad", &JoystickCustom::touchPad)
      .add("touchZone", &JoystickCustom::touchZone)
      .add("viewZone", &JoystickCustom::viewZone)
      .add("padReach", &JoystickCustom::padReach)
      .add("deadZone", &JoystickCustom::deadZone)
      .add("normalize", &JoystickCustom::normalize)
      .add("isSinglePressionButton", &JoystickCustom::isSinglePressionButton);
}

float JoystickCustom::ApplyDeadZone(float value, float deadZone, bool normalize) {
  const float magnitude = std::abs(value);
  if (magnitude < deadZone) return 0;
  // With a dead zone of 0.2 and normalize set, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and full
  // deflection still gives 1. A dead zone of 1 or more would make the divisor zero or negative, so
  // the value is then returned unscaled.
  if (!normalize || deadZone >= 1) return value;
  return std::copysign((magnitude - deadZone) / (1 - deadZone), value);
}

void JoystickCustom::ResetJoystick() {
  lastFingerId = -1;
  position = {};
  fingerDownPos = {};
}

void JoystickCustom::LatchedFinger(int fingerId) {
  if (lastFingerId == fingerId) ResetJoystick();
}

void JoystickCustom::Disable() {
  object().setActive(false);
  enumeratedJoysticks = false;
}

void JoystickCustom::onUpdate() {
  if (!enumeratedJoysticks) {
    joysticks.clear();
    for (JoystickCustom* j : eng::World::findObjectsOfType<JoystickCustom>()) joysticks.emplace_back(j);
    enumeratedJoysticks = true;
  }
  if (tapCount == 0) isAlreadyPressed = false;
  if (tapTimeWindow > 0)
    tapTimeWindow -= eng::Time::deltaTime();
  else
    tapCount = 0;

  // Without a width and height in viewZone, touchZone keeps the pixels it was given.
  const eng::Camera* view = viewZone.w > 0 && viewZone.h > 0 ? eng::canvasCamera(nullptr) : nullptr;
  if (view) {
    const eng::Rect px = view->pixelRect();
    touchZone = {px.x + viewZone.x * px.w, px.y + viewZone.y * px.h, viewZone.w * px.w, viewZone.h * px.h};
  }
  const float viewHeight = view ? view->pixelRect().h : static_cast<float>(eng::Screen::height());
  const std::vector<eng::Touch> touches = fingers();
  if (touches.empty()) {
    ResetJoystick();
  } else {
    for (const eng::Touch& touch : touches) {
      if (touchPad && touchZone.contains(touch.position) && touch.phase == eng::TouchPhase::Began &&
          touch.fingerId != lastFingerId) {
        lastFingerId = touch.fingerId;
        fingerDownPos = touch.position;
        fingerDownTime = eng::Time::time();
        // The window opens at the first tap and is not prolonged by the next. At 0.3 seconds,
        // touches at 0 and 0.2 count 2, and one at 0.4 starts again at 1.
        if (tapTimeWindow > 0) {
          ++tapCount;
        } else {
          tapCount = 1;
          tapTimeWindow = tapTimeDelta;
        }
        for (const auto& other : joysticks)
          if (other && other.get() != this) other->LatchedFinger(touch.fingerId);
      }
      if (touch.fingerId != lastFingerId) continue;
      tapCount = std::max(tapCount, touch.tapCount);
      if (touchPad) {
        // With a padReach of 0.1 and a view 1000 pixels high, 50 pixels of travel read as 0.5 and
        // 100 or more as 1.
        const float reach = padReach * viewHeight;
        const float halfW = reach > 0 ? reach : touchZone.w * 0.5f, halfH = reach > 0 ? reach : touchZone.h * 0.5f;
        position = {halfW > 0 ? std::clamp((touch.position.x - fingerDownPos.x) / halfW, -1.0f, 1.0f) : 0,
                    halfH > 0 ? std::clamp((touch.position.y - fingerDownPos.y) / halfH, -1.0f, 1.0f) : 0};
      }
      // Comes after the position is set, so a lifted finger leaves no deflection behind.
      if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Cancelled) ResetJoystick();
    }
  }
  position = {ApplyDeadZone(position.x, deadZone.x, normalize), ApplyDeadZone(position.y, deadZone.y, normalize)};
}

bool JoystickCustom::IsFingerDown() {
  // A held finger that was already reported is turned away here, which is what limits a press to
  // one report.
  if (lastFingerId == -1)
    isAlreadyPressed = false;
  else if (isAlreadyPressed)
    return false;
  if (tapCount == 0) return false;
  isAlreadyPressed = true;
  return lastFingerId != -1;
}

bool JoystickCustom::IsFinger() {
  if (lastFingerId == -1) isAlreadyPressed = false;
  if (tapCount == 0 || (isSinglePressionButton && isAlreadyPressed)) return false;
  isAlreadyPressed = true;
  return lastFingerId != -1;
}

bool JoystickCustom::IsFingerUp() {
  if (isAlreadyPressed && lastFingerId == -1) {
    // Cleared so that a call right after this one does not report the same release again.
    isAlreadyPressed = false;
    return true;
  }
  return false;
}

}  // namespace starlane
