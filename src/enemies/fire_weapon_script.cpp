#include "enemies/fire_weapon_script.h"

#include "enemies/enemy_script.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "weapons/player_weapon_script.h"

namespace starlane {

void FireWeaponScript::StartFiringBullet() { startRoutine(FireRoutine()); }

eng::Routine FireWeaponScript::FireRoutine() {
  co_await eng::waitSeconds(eng::Random::range(minTime, maxTime));
  // A dead enemy fires no more, so the cycle ends here instead of going round again.
  if (isDead) co_return;
  const int shots = eng::Random::range(minShotsPerBurst, maxShotsPerBurst);
  for (int k = 0; k < shots; ++k) {
    FireShot();
    co_await eng::waitSeconds(burstDelay);
  }
  startRoutine(FireRoutine());
}

void FireWeaponScript::FireShot() {
  // A shot that carries this behaviour is not an enemy that fires.
  if (getComponent<PlayerWeaponScript>()) return;
  if (EnemyScript* enemy = getComponent<EnemyScript>()) enemy->LaunchProjectile();
}

}  // namespace starlane
