/*
 * Holds the waypoint follower off from creation until the first waking, then hands over to the
 * base class for the rest of the wake-up.
 */
#include "enemies/enemy_pathed_script.h"

#include "engine/core/scene_object.h"
#include "engine/motion/waypoint_follower.h"

namespace starlane {

void EnemyPathedScript::onCreate() {
  Super::onCreate();
  waypointMover = getComponent<eng::WaypointFollower>();
  if (eng::WaypointFollower* mover = waypointMover.get()) mover->setEnabled(false);
}

void EnemyPathedScript::Activate() {
  // Super::Activate() sets this flag, so it has to be tested before that call.
  if (!hasBecameVisible)
    if (eng::WaypointFollower* mover = waypointMover.get()) mover->setEnabled(true);
  Super::Activate();
}

}  // namespace starlane
