#pragma once
// EnemyProtectedBySubsScript: an enemy shielded by the enemies below it.
// While any of them remains it shrugs off amount damage (napalm, the blast,
// contacts); the ship's shots hurt it throughout. The first of them to wake
// wakes the others; each one whose removal starts counts once off the shield.

#include "enemies/enemy_script.h"

#include <vector>

namespace starlane {

class EnemyProtectedBySubsScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyProtectedBySubsScript, EnemyScript)
  STARLANE_MESSAGE_TABLE()
 public:
  int childrenNumber = 0;  // protectors still there, never below 0

  void ApplyDamageMessageReceiver(int damageAmount) override;
  void ChildBecameVisible();
  void ChildBecameInvisible(eng::SceneObject* child);
  void SubstractChild(eng::SceneObject* child);

 private:
  std::vector<eng::Ref<eng::SceneObject>> protectors_;  // direct children, each counted once
};

}  // namespace starlane
