/*
 * Collects the enemies once, at creation, and on activation hands that list to a coroutine that
 * wakes them in order. Enemies added below the object later are not in the list.
 */
#include "enemies/group_delay_activation_script.h"

#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace starlane {

void GroupDelayActivationScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("burstDelay", &GroupDelayActivationScript::burstDelay);
}

void GroupDelayActivationScript::onCreate() {
  Super::onCreate();
  enemies.clear();
  // An EnemyScript on the group's own object is left out, so the group never wakes itself.
  for (EnemyScript* e : object().getComponentsInChildren<EnemyScript>())
    if (&e->object() != &object()) enemies.emplace_back(e);
}

bool GroupDelayActivationScript::Activate() {
  if (!Super::Activate()) return false;
  eng::Log::info("GroupDelayActivationScript::Activate {} wakes {} enemies", name(), enemies.size());
  startRoutine(ActivateEnemies());
  return true;
}

eng::Routine GroupDelayActivationScript::ActivateEnemies() {
  for (std::size_t k = 0; k < enemies.size(); ++k) {
    // Checked again after every pause, so the group's death leaves the remaining enemies unwoken.
    if (isDead) co_return;
    // One shot down or gone already is skipped, not waited for.
    if (EnemyScript* enemy = enemies[k].get()) {
      for (BehaviorScript* b : enemy->object().getComponents<BehaviorScript>())
        if (!b->shouldAutoEnableOnVisible) b->Activate();
      // The pause follows only an enemy that was present: with burstDelay 0.5 and the second of
      // three gone, the third wakes at 0.5 s, not 1 s.
      co_await eng::waitSeconds(burstDelay);
    }
  }
}

}  // namespace starlane
