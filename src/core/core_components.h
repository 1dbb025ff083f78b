#pragma once
// The core folder's components, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerCoreComponents(eng::ComponentRegistry& registry);
}
