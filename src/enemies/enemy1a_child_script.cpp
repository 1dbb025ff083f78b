/*
 * Moves a member to its place relative to the parent; which targets are 0 decides between standing
 * still, closing in on x alone and the inherited StepApproach.
 */
#include "enemies/enemy1a_child_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <algorithm>

namespace starlane {

void Enemy1AChildScript::Activate() {
  // The scene's goUp holds: skip the formation member's own choice.
  EnemyScript::Activate();
}

void Enemy1AChildScript::onUpdate() {
  if (asleep || hp <= 0) return;
  if (targetXPos == 0 && targetYPos == 0) return;
  const eng::Vec3 origin = ParentPosition();
  const float dt = eng::Time::deltaTime();
  if (targetXPos == 0) {
    eng::Vec3 p = transform().position();
    // The clamp trims the last step: 0.05 away with a step of 0.08 lands on origin.x.
    if (p.x > origin.x) p.x = std::max(origin.x, p.x - speed * dt);
    transform().setPosition(p);
    return;
  }
  StepApproach(origin, dt, false);
}

}  // namespace starlane
