/*
 * Turns the change in local position since the last frame into an angle about z.
 */
#include "enemies/face_moving_direction_behavior_script.h"

#include "engine/core/scene_object.h"

#include <cmath>
#include <numbers>

namespace starlane {

void FaceMovingDirectionBehaviorScript::onCreate() {
  // Not the base's: this one is never dormant.
  originalPosition = transform().localPosition();
  previousPosition = originalPosition;
}

void FaceMovingDirectionBehaviorScript::onUpdate() {
  const eng::Vec3 now = transform().localPosition();
  const eng::Vec2 d = (now - previousPosition).xy();
  // Stored before the early return, so each step is measured from the previous frame and tiny
  // moves never add up to a turn.
  previousPosition = now;
  if (d.sqrLength() < kMinMove * kMinMove) return;
  eng::Vec3 euler = transform().localEulerAngles();
  // A step of (0, 1) gives pi/2, so z becomes 90 degrees; the x and y angles are kept.
  euler.z = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  transform().setLocalEulerAngles(euler);
}

}  // namespace starlane
