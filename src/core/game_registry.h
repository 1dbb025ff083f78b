#pragma once
// Every component class of the game, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerGameComponents(eng::ComponentRegistry& registry);
}
