#pragma once
// ChangeSpeedBehaviorScript: eases the path mover's speed through a list of
// nodes once activated — each node a target speed reached over its time, with
// an ease-out curve — so an enemy can brake into a turn and speed away.
//
// With `shouldFollowParentStartTime` the schedule counts from the activation
// of the first behaviour on the parent, so the members of a column that wake
// one after another still change speed together: the time already gone is
// taken off the first node.

#include "enemies/behavior_script.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace starlane {

class EnemyScript;
class MoveEnemyAlongSplinePath;

struct ChangeSpeedNode {
  float speed = 0;
  float time = 0;  // seconds
};

class ChangeSpeedBehaviorScript : public BehaviorScript {
  STARLANE_COMPONENT(ChangeSpeedBehaviorScript, BehaviorScript)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<MoveEnemyAlongSplinePath> pathMover;  // found at activation
  eng::Ref<EnemyScript> enemy;                   // found at activation
  std::vector<ChangeSpeedNode> nodes;
  ChangeSpeedNode currentNode;
  int currentNodeIndex = 0;
  bool shouldFollowParentStartTime = false;
  float timeOffset = 0;

  static void declareFields(eng::FieldList& f);

  bool Activate() override;
  // A tween step: the path mover's new speed.
  void OnSpeedUpdate(float value);

 private:
  eng::Routine TrackNodes();
};

}  // namespace starlane

namespace eng {
// In scene files: {"speed": units per second, "time": seconds}.
template <>
struct FieldTraits<starlane::ChangeSpeedNode> {
  static bool load(const nlohmann::json& j, starlane::ChangeSpeedNode& out, LoadContext& ctx);
};
}  // namespace eng
