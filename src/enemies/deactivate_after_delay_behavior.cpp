/*
 * Starts a one-shot timer on the first activation. When it runs out, an enemy still alive goes
 * through StartDeathSequence, and an object without an EnemyScript is switched off.
 */
#include "enemies/deactivate_after_delay_behavior.h"

#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace starlane {

void DeactivateAfterDelayBehavior::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("timeBeforeDeactivate", &DeactivateAfterDelayBehavior::timeBeforeDeactivate);
}

bool DeactivateAfterDelayBehavior::Activate() {
  if (!Super::Activate()) return false;
  eng::Log::info("DeactivateAfterDelayBehavior::Activate {} goes off in {} s", name(), timeBeforeDeactivate);
  startRoutine(DelayThenDeactivate());
  return true;
}

eng::Routine DeactivateAfterDelayBehavior::DelayThenDeactivate() {
  co_await eng::waitSeconds(timeBeforeDeactivate);
  // This flag comes from BehaviorOwnerDied, while the enemy's own flag is read below; either one
  // prevents a second death.
  if (isDead) co_return;
  if (EnemyScript* enemy = getComponent<EnemyScript>()) {
    if (!enemy->isDead) enemy->StartDeathSequence();
  } else {
    object().setActive(false);
  }
}

}  // namespace starlane
