#pragma once
// The projectiles, special weapons and hit effects, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerProjectileComponents(eng::ComponentRegistry& registry);
}
