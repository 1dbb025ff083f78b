/*
 * Moves the object first, then compares its new position with the shared ScreenBounds corners and
 * sets the signs of speed for the next step, so it can pass an edge by part of a step before
 * turning back.
 */
#include "enemies/move_inside_screen_behavior_script.h"

#include "engine/core/scene_object.h"

#include "core/screen_bounds.h"

#include <cmath>

namespace starlane {

STARLANE_MESSAGES(MoveInsideScreenBehaviorScript, STARLANE_MSG(StartMoving))

void MoveInsideScreenBehaviorScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveInsideScreenBehaviorScript::speed);
}

void MoveInsideScreenBehaviorScript::onPhysicsStep() {
  if (!isActivated) return;
  const eng::Vec3 p = transform().position() + speed;
  transform().setPosition(p);
  const eng::Vec3 topLeft = ScreenBounds::topLeftPosition;
  const eng::Vec3 bottomRight = ScreenBounds::bottomRightPosition;
  // Signs, not flips: an object still outside after a turn keeps heading in.
  if (p.x <= topLeft.x) speed.x = std::fabs(speed.x);
  // At speed.x 0.2 beyond the right edge this gives -0.2, and running it again next step still
  // leaves -0.2.
  if (p.x >= bottomRight.x) speed.x = -std::fabs(speed.x);
  if (p.y <= bottomRight.y) speed.y = std::fabs(speed.y);
  if (p.y >= topLeft.y) speed.y = -std::fabs(speed.y);
}

}  // namespace starlane
