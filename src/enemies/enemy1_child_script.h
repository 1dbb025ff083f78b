#pragma once
// Enemy1ChildScript: an enemy flying in a formation. Its approach targets are
// measured from the formation's position: in to targetXPos, diagonally to
// targetYPos (up when that is at or above the formation), then away to the
// right.

#include "enemies/enemy_script.h"

namespace starlane {

class Enemy1ChildScript : public EnemyScript {
  STARLANE_COMPONENT(Enemy1ChildScript, EnemyScript)
 public:
  void Activate() override;
  void onUpdate() override;

 protected:
  eng::Vec3 ParentPosition() const;
};

}  // namespace starlane
