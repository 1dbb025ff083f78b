/*
 * Shifts its object by speed on every physics step, so speed is a distance per step, not per
 * second.
 */
#include "enemies/move_inside_screen.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace starlane {

void MoveInsideScreen::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveInsideScreen::speed);
}

void MoveInsideScreen::onPhysicsStep() { transform().setPosition(transform().position() + speed); }

}  // namespace starlane
