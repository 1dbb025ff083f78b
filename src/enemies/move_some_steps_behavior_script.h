#pragma once
// MoveSomeStepsBehaviorScript: once activated, swings its object back and
// forth by `speed` per physics step, turning round every `numOfSteps` steps
// (the first leg is half as long, so the swing is centred on the start).

#include "enemies/behavior_script.h"
#include "engine/core/math.h"

namespace starlane {

class MoveSomeStepsBehaviorScript : public BehaviorScript {
  STARLANE_COMPONENT(MoveSomeStepsBehaviorScript, BehaviorScript)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Vec3 speed;  // local units per physics step
  int numOfSteps = 10;
  int currentStepNumber = 0;

  static void declareFields(eng::FieldList& f);

  bool Activate() override;
  void StartMoving() { currentStepNumber = numOfSteps / 2; }
  void onPhysicsStep() override;
};

}  // namespace starlane
