#include "enemies/enemy1_child_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace starlane {

void Enemy1ChildScript::Activate() {
  goUp = targetYPos >= 0;
  Super::Activate();
}

eng::Vec3 Enemy1ChildScript::ParentPosition() const {
  const eng::SceneObject* parent = object().parent();
  return parent ? parent->transform().position() : eng::Vec3();
}

void Enemy1ChildScript::onUpdate() {
  // The formation's pause stops the formation; its members keep to their course.
  if (asleep || hp <= 0) return;
  StepApproach(ParentPosition(), eng::Time::deltaTime());
}

}  // namespace starlane
