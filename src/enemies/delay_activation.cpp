/*
 * Fires bursts from one looping routine: it waits a random pause, draws a shot count, has the
 * EnemyScript on the same object launch each shot, and repeats until it sees isDead.
 */
#include "enemies/delay_activation.h"

#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "weapons/player_weapon_script.h"

namespace starlane {

void DelayActivation::StartFiringBullet() {
  eng::Log::info("DelayActivation::StartFiringBullet {}", name());
  startRoutine(FireRoutine());
}

eng::Routine DelayActivation::FireRoutine() {
  while (!isDead) {
    const float pause = eng::Random::range(minTime, maxTime);
    eng::Log::info("DelayActivation::FireRoutine {} waits {} s", name(), pause);
    co_await eng::waitSeconds(pause);
    if (isDead) co_return;
    const int shots = eng::Random::range(minShotsPerBurst, maxShotsPerBurst);
    for (int k = 0; k < shots; ++k) {
      if (EnemyScript* enemy = getComponent<EnemyScript>()) enemy->LaunchProjectile();
      // Follows the last shot too: 3 shots at 0.1 s take 0.3 s before the next pause begins.
      co_await eng::waitSeconds(burstDelay);
    }
  }
}

}  // namespace starlane
