#pragma once

namespace eng {
class ComponentRegistry;
}

namespace starlane {

// The game-services manager and its adapters.
void registerServicesComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
