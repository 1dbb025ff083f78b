/*
 * Keeps a list of the direct children that hold an enemy not yet being removed, and passes amount
 * damage on to the base class only while childrenNumber is 0. A protector's waking message
 * rebuilds the list, its removal message takes one entry off, and childrenNumber is set from the
 * list's size both times.
 */
#include "enemies/enemy_protected_by_subs_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>

namespace starlane {

STARLANE_MESSAGES(EnemyProtectedBySubsScript, STARLANE_MSG(ChildBecameVisible),
                  STARLANE_MSG(ChildBecameInvisible))

void EnemyProtectedBySubsScript::ApplyDamageMessageReceiver(int damageAmount) {
  // The ship's shots come by the other message and always count.
  if (childrenNumber > 0) return;
  Super::ApplyDamageMessageReceiver(damageAmount);
}

void EnemyProtectedBySubsScript::ChildBecameVisible() {
  // Counted again at each wake-up: a protector already on its way out is not counted.
  protectors_.clear();
  for (eng::SceneObject* child : object().children()) {
    EnemyScript* protector = child->getComponentInChildren<EnemyScript>();
    if (!protector || protector->removalStarted() || child->destroyPending()) continue;
    // This does not run the protector's own Activate, so its later touch of the detector still
    // sends the message and the list is built afresh.
    protector->WakeByGroup();
    protectors_.emplace_back(child);
    eng::Log::info("EnemyProtectedBySubsScript::ChildBecameVisible {} is guarded by {}", name(), child->name());
  }
  childrenNumber = static_cast<int>(protectors_.size());
}

void EnemyProtectedBySubsScript::ChildBecameInvisible(eng::SceneObject* child) { SubstractChild(child); }

void EnemyProtectedBySubsScript::SubstractChild(eng::SceneObject* child) {
  if (!child) return;
  const auto listed = std::find_if(protectors_.begin(), protectors_.end(), [child](const auto& entry) {
    // The enemy that reports may sit deeper than the direct child on the list, so a listed
    // ancestor matches too.
    return entry && (entry.get() == child || child->isChildOf(entry.get()));
  });
  // A second report from below the same child finds no entry and changes nothing.
  if (listed == protectors_.end()) return;
  protectors_.erase(listed);
  const bool wasLast = childrenNumber == 1;
  childrenNumber = static_cast<int>(protectors_.size());
  if (wasLast && childrenNumber == 0) eng::Log::info("Well Done ! you made a combo");
}

}  // namespace starlane
