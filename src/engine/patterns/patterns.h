#pragma once
// The bullet-pattern module: shot-pattern controllers, shot patterns and
// their pooled bullets.

namespace eng {

class Engine;
class ComponentRegistry;

// Adds the bullet pool (once) and registers the components.
void installPatterns(Engine& engine);
void registerPatternComponents(ComponentRegistry& registry);

}  // namespace eng
