/*
 * Starts a coroutine that gives the animator a random speed, waits briefly and sets the speed to
 * 1.
 */
#include "effects/random_animation_start.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"

namespace starlane {

void RandomAnimationStart::onStart() { startRoutine(Scramble()); }

eng::Routine RandomAnimationStart::Scramble() {
  eng::Ref<eng::Animator> animator(getComponent<eng::Animator>());
  if (!animator) co_return;
  animator->speed = static_cast<float>(eng::Random::range(0, kMaxSpeed));
  co_await eng::waitSeconds(kSeconds);
  // Tested again, as the animator may have been destroyed during the wait.
  if (animator) animator->speed = 1;
}

}  // namespace starlane
