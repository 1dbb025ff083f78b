/*
 * Carries a behaviour from dormant to active: creation disables it, then a trigger contact or an
 * outside call reaches Activate, where the isActivated latch lets just the first call through. A
 * contact may pass through DelayBeforeActivate first.
 */
#include "enemies/behavior_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "player/player_script.h"

namespace starlane {

STARLANE_MESSAGES(BehaviorScript, STARLANE_MSG(Activate), STARLANE_MSG(BehaviorOwnerDied))

void BehaviorScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("shouldAutoEnableOnVisible", &BehaviorScript::shouldAutoEnableOnVisible)
      .add("initialDelay", &BehaviorScript::initialDelay);
}

void BehaviorScript::onCreate() { setEnabled(false); }

eng::Routine BehaviorScript::DelayBeforeActivate() {
  co_await eng::waitSeconds(initialDelay);
  Activate();
}

bool BehaviorScript::Activate() {
  if (isActivated) return false;
  isActivated = true;
  setEnabled(true);
  startTime = eng::Time::time();
  playerScript = eng::World::findObjectOfType<PlayerScript>();
  return true;
}

// Only records the death; a running routine has to check the flag itself after its waits.
void BehaviorScript::BehaviorOwnerDied() { isDead = true; }

void BehaviorScript::onTriggerEnter(eng::Collider2D& other) {
  if (!shouldAutoEnableOnVisible || !other.object().compareTag("ActivationDetector")) return;
  // Contacts repeated during the delay can start several routines; the latch in Activate lets one
  // take effect.
  if (initialDelay > 0)
    startRoutine(DelayBeforeActivate());
  else
    Activate();
}

}  // namespace starlane
