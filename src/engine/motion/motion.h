#pragma once
// The motion module: tweens, path drivers and waypoint followers.

namespace eng {

class Engine;
class ComponentRegistry;

// Adds the tween system (once) and registers the components.
void installMotion(Engine& engine);
void registerMotionComponents(ComponentRegistry& registry);

}  // namespace eng
