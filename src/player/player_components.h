#pragma once
// The player folder's components, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerPlayerComponents(eng::ComponentRegistry& registry);
}
