#pragma once
// One physics step of the back-and-forth swing shared by MoveSomeSteps and
// MoveSomeStepsBehaviorScript: count the step, turn round after numOfSteps of
// them, move by `speed`. Starting the count at numOfSteps / 2 swings the
// object evenly about where it began.

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace starlane {

inline void stepSwing(eng::Transform& transform, eng::Vec3& speed, int& currentStepNumber, int numOfSteps) {
  if (++currentStepNumber > numOfSteps) {
    currentStepNumber = 1;
    speed = -speed;
  }
  transform.setLocalPosition(transform.localPosition() + speed);
}

}  // namespace starlane
