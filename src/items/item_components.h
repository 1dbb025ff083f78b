#pragma once
// The pickups and the score and health displays, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerItemComponents(eng::ComponentRegistry& registry);
}
