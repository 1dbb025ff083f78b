/*
 * Loads speed nodes from JSON and plays them as a chain of tweens. Activate looks up the mover and
 * the enemy, then starts TrackNodes, which starts one tween for each node and waits out its
 * length. The tween reports its values by name to OnSpeedUpdate, which writes them to the path
 * mover.
 */
#include "enemies/change_speed_behavior_script.h"

#include "enemies/enemy_script.h"
#include "enemies/move_enemy_along_spline_path.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/tween.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

bool FieldTraits<starlane::ChangeSpeedNode>::load(const nlohmann::json& j, starlane::ChangeSpeedNode& out,
                                                   LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("a speed node is {\"speed\": units per second, \"time\": seconds}");
    return false;
  }
  // A bad key does not end the loop, so one pass reports every unknown key; a key left out keeps
  // the value already in out.
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "speed") {
      // The load stands before ok so that it still runs after an earlier failure.
      ok = loadField(it.value(), out.speed, ctx) && ok;
    } else if (it.key() == "time") {
      ok = loadField(it.value(), out.time, ctx) && ok;
    } else {
      ctx.error("unknown speed node key '" + it.key() + "'");
      ok = false;
    }
  }
  return ok;
}

}  // namespace eng

namespace starlane {

STARLANE_MESSAGES(ChangeSpeedBehaviorScript, STARLANE_MSG(OnSpeedUpdate))

void ChangeSpeedBehaviorScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("nodes", &ChangeSpeedBehaviorScript::nodes)
      .add("shouldFollowParentStartTime", &ChangeSpeedBehaviorScript::shouldFollowParentStartTime);
}

bool ChangeSpeedBehaviorScript::Activate() {
  pathMover = getComponent<MoveEnemyAlongSplinePath>();
  enemy = getComponent<EnemyScript>();
  if (!Super::Activate()) return false;
  startRoutine(TrackNodes());
  return true;
}

eng::Routine ChangeSpeedBehaviorScript::TrackNodes() {
  const float now = eng::Time::time();
  startTime = now;
  if (shouldFollowParentStartTime) {
    eng::SceneObject* parent = object().parent();
    BehaviorScript* lead = parent ? parent->getComponent<BehaviorScript>() : nullptr;
    if (lead) startTime = lead->startTime;
  }
  timeOffset = now - startTime;
  // Nothing to follow: the speed stays as the scene set it.
  if (nodes.empty()) co_return;
  // With the parent activated at 10 s and this one at 12 s, the offset is 2, so a first node of 3
  // s is eased in 1 s. This changes the stored list, which relies on Activate starting the routine
  // just once.
  nodes.front().time -= timeOffset;
  for (currentNodeIndex = 0; currentNodeIndex < static_cast<int>(nodes.size()); ++currentNodeIndex) {
    currentNode = nodes[static_cast<std::size_t>(currentNodeIndex)];
    const float from = pathMover ? pathMover->speed : enemy ? enemy->speed : 0.0f;
    // A first node whose time has already gone by is reached at once.
    const float seconds = std::max(0.0f, currentNode.time);
    eng::Tween::value(&object(), from, currentNode.speed, seconds)
        .ease(eng::Ease::OutQuad)
        .onUpdate("OnSpeedUpdate");
    // Waits as long as the tween runs, so the next node starts from the speed this one reached.
    co_await eng::waitSeconds(seconds);
  }
}

void ChangeSpeedBehaviorScript::OnSpeedUpdate(float value) {
  if (MoveEnemyAlongSplinePath* mover = pathMover.get()) mover->speed = value;
}

}  // namespace starlane
