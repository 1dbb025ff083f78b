#pragma once
// MoveEnemyAlongSplinePath: once activated, drives its object's PathDriver
// along the path at `speed` path units per second.
//
// At the far end of an open path it marks the destination reached, sends each
// of `messagesToSend` to its own object after the matching entry of
// `delayBeforeMessages` (a missing entry counts as no delay) and, when told
// to, has the enemy removed. Unless `shouldStopOnDestinationReached`, the
// messages go out again on every frame it stays at the end. A closed path has
// no end.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

namespace eng {
class PathDriver;
}

namespace starlane {

class MoveEnemyAlongSplinePath : public BehaviorScript {
  STARLANE_COMPONENT(MoveEnemyAlongSplinePath, BehaviorScript)
 public:
  float speed = 10;
  eng::Ref<eng::PathDriver> pathDriver;  // found on the object when created
  std::vector<std::string> messagesToSend;
  std::vector<float> delayBeforeMessages;
  bool shouldStopOnDestinationReached = false;
  bool isDestinationReached = false;
  bool shouldDestroyAtEndOfPath = false;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onUpdate() override;

 private:
  void ReachedDestination();
  eng::Routine SendAfter(std::string message, float seconds);

  bool removalRequested_ = false;
};

}  // namespace starlane
