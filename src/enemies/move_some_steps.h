#pragma once
// MoveSomeSteps: the swing of MoveSomeStepsBehaviorScript for scenery and
// props, running from creation with no activation.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class MoveSomeSteps : public eng::Component {
  STARLANE_COMPONENT(MoveSomeSteps, eng::Component)
 public:
  eng::Vec3 speed;  // local units per physics step
  int numOfSteps = 10;
  int currentStepNumber = 0;

  static void declareFields(eng::FieldList& f);

  void onCreate() override { currentStepNumber = numOfSteps / 2; }
  void onPhysicsStep() override;
};

}  // namespace starlane
