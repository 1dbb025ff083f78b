#pragma once
// The sprite effects, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerEffectComponents(eng::ComponentRegistry& registry);
}
