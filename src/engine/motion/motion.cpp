/*
 * Adds a tween system only where the engine has none, so a repeated install keeps the running
 * tweens, and registers the path driver and waypoint follower components.
 */
#include "engine/motion/motion.h"

#include "engine/core/engine.h"
#include "engine/motion/path_driver.h"
#include "engine/motion/tween.h"
#include "engine/motion/waypoint_follower.h"

#include <memory>

namespace eng {

void installMotion(Engine& engine) {
  if (!engine.system<TweenSystem>()) engine.addSystem(std::make_unique<TweenSystem>());
  registerMotionComponents(engine.registry());
}

void registerMotionComponents(ComponentRegistry& registry) {
  registry.add<PathDriver>();
  registry.add<WaypointFollower>();
}

}  // namespace eng
