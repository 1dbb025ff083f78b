/*
 * Runs the shared swing only while activated, with its count set to half of numOfSteps on
 * activation.
 */
#include "enemies/move_some_steps_behavior_script.h"

#include "engine/core/scene_object.h"

#include "enemies/step_swing.h"

namespace starlane {

STARLANE_MESSAGES(MoveSomeStepsBehaviorScript, STARLANE_MSG(StartMoving))

void MoveSomeStepsBehaviorScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveSomeStepsBehaviorScript::speed).add("numOfSteps", &MoveSomeStepsBehaviorScript::numOfSteps);
}

// With numOfSteps 10 the count starts at 5: five steps out, then ten each way. A refused
// activation leaves the count alone.
bool MoveSomeStepsBehaviorScript::Activate() {
  if (!Super::Activate()) return false;
  StartMoving();
  return true;
}

void MoveSomeStepsBehaviorScript::onPhysicsStep() {
  if (isActivated) stepSwing(transform(), speed, currentStepNumber, numOfSteps);
}

}  // namespace starlane
