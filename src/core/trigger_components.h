#pragma once
// The level event triggers, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerTriggerComponents(eng::ComponentRegistry& registry);
}
