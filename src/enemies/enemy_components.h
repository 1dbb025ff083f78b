#pragma once
// The enemies folder's components, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerEnemyComponents(eng::ComponentRegistry& registry);
}
