/*
 * Advances a path driver by speed times frame time and, once it reports the end, starts one
 * delayed coroutine per message and may ask the enemy to remove itself. The stop flag is tested
 * before the driver advances, so the arrival frame still does its full work.
 */
#include "enemies/move_enemy_along_spline_path.h"

#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/path_driver.h"

namespace starlane {

void MoveEnemyAlongSplinePath::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &MoveEnemyAlongSplinePath::speed)
      .add("pathDriver", &MoveEnemyAlongSplinePath::pathDriver)
      .add("messagesToSend", &MoveEnemyAlongSplinePath::messagesToSend)
      .add("delayBeforeMessages", &MoveEnemyAlongSplinePath::delayBeforeMessages)
      .add("shouldStopOnDestinationReached", &MoveEnemyAlongSplinePath::shouldStopOnDestinationReached)
      .add("shouldDestroyAtEndOfPath", &MoveEnemyAlongSplinePath::shouldDestroyAtEndOfPath);
}

void MoveEnemyAlongSplinePath::onCreate() {
  Super::onCreate();
  // A driver already set is kept; the object's own is only a fallback.
  if (!pathDriver) pathDriver = getComponent<eng::PathDriver>();
}

void MoveEnemyAlongSplinePath::onUpdate() {
  eng::PathDriver* driver = pathDriver.get();
  if (!driver || (shouldStopOnDestinationReached && isDestinationReached)) return;
  driver->advance(speed * eng::Time::deltaTime());
  if (driver->atEnd()) ReachedDestination();
}

void MoveEnemyAlongSplinePath::ReachedDestination() {
  isDestinationReached = true;
  for (std::size_t k = 0; k < messagesToSend.size(); ++k) {
    // Entries pair up by index: two messages with the single delay 2 go out after 2 s and with no
    // delay.
    const float delay = k < delayBeforeMessages.size() ? delayBeforeMessages[k] : 0.0f;
    startRoutine(SendAfter(messagesToSend[k], delay));
  }
  // This method can run on every frame spent at the end, so removalRequested_ keeps the removal to
  // a single request.
  if (!shouldDestroyAtEndOfPath || removalRequested_) return;
  if (EnemyScript* enemy = getComponent<EnemyScript>()) {
    removalRequested_ = true;
    enemy->DestroyFromPath();
  }
}

// The message is taken by value because the coroutine outlives the call; a reference into
// messagesToSend could dangle during the wait.
eng::Routine MoveEnemyAlongSplinePath::SendAfter(std::string message, float seconds) {
  co_await eng::waitSeconds(seconds);
  object().sendMessage(message);
}

}  // namespace starlane
