#pragma once
// Every component class of the game, by name, for scene files. The one place
// that knows every game folder: each folder keeps its own register function.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerGameComponents(eng::ComponentRegistry& registry);
}
