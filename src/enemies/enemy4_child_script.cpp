/*
 * Switches a child object's collider off a fixed time after the start and on again when the object
 * becomes visible, and holds a reference to the parent's turret component.
 */
#include "enemies/enemy4_child_script.h"

#include "enemies/enemy4_script.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"

namespace starlane {

STARLANE_MESSAGES(Enemy4ChildScript, STARLANE_MSG(ApplyDamageMessageReceiver))

void Enemy4ChildScript::onStart() {
  // A child without a parent leaves the reference as it was.
  if (eng::SceneObject* parent = object().parent()) enemy4Script = parent->getComponent<Enemy4Script>();
  startRoutine(DisableColliderLater());
}

eng::Routine Enemy4ChildScript::DisableColliderLater() {
  co_await eng::waitSeconds(kColliderOffSeconds);
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
}

void Enemy4ChildScript::onBecameVisible() {
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(true);
}

}  // namespace starlane
