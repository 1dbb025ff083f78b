/*
 * Passes its own speed and step count to stepSwing by reference, so a turn made in one step
 * carries into the next.
 */
#include "enemies/move_some_steps.h"

#include "engine/core/scene_object.h"

#include "enemies/step_swing.h"

namespace starlane {

void MoveSomeSteps::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveSomeSteps::speed).add("numOfSteps", &MoveSomeSteps::numOfSteps);
}

void MoveSomeSteps::onPhysicsStep() { stepSwing(transform(), speed, currentStepNumber, numOfSteps); }

}  // namespace starlane
