#pragma once
// EnemyBreedScript: an enemy whose animation fires it: each call of
// LaunchProjectile sends a shot along its right and up axes and lets it move
// on, ending the firing pose.

#include "enemies/enemy_script.h"

namespace starlane {

class EnemyBreedScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyBreedScript, EnemyScript)
 public:
  PlayerWeaponScript* LaunchProjectile() override;
};

}  // namespace starlane
