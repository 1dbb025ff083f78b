#pragma once
// The level controller's components (MainScript, EventScript), by name, for
// scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerLevelComponents(eng::ComponentRegistry& registry);
}
