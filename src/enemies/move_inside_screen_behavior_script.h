#pragma once
// MoveInsideScreenBehaviorScript: once activated, moves its object by `speed`
// per physics step and bounces it off the screen's edges, so it stays in view
// however the camera scrolls. One that starts beyond an edge heads back in.

#include "enemies/behavior_script.h"
#include "engine/core/math.h"

namespace starlane {

class MoveInsideScreenBehaviorScript : public BehaviorScript {
  STARLANE_COMPONENT(MoveInsideScreenBehaviorScript, BehaviorScript)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Vec3 speed;  // world units per physics step

  static void declareFields(eng::FieldList& f);

  void StartMoving() {}
  void onPhysicsStep() override;
};

}  // namespace starlane
