#pragma once
// The level floor's components (pools, screen bounds), by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerCoreComponents(eng::ComponentRegistry& registry);
}
