/*
 * Slows the EnemyScript on the same object at each trigger contact with something tagged
 * PlayerBullet.
 */
#include "enemies/slowdown_when_shot_behavior.h"

#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"

#include <algorithm>

namespace starlane {

void SlowdownWhenShotBehavior::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speedToBeSubtracted", &SlowdownWhenShotBehavior::speedToBeSubtracted);
}

void SlowdownWhenShotBehavior::onTriggerEnter(eng::Collider2D& other) {
  Super::onTriggerEnter(other);
  // Only shots: the activation detector and the ship touch it too.
  if (!other.object().compareTag("PlayerBullet")) return;
  // The floor of 0 keeps the speed from turning negative: 0.25 at 0.1 per hit goes 0.15, 0.05, 0.
  if (EnemyScript* enemy = getComponent<EnemyScript>()) enemy->speed = std::max(0.0f, enemy->speed - speedToBeSubtracted);
}

}  // namespace starlane
