#pragma once
// Registers the screen, dialog and widget components for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerUiComponents(eng::ComponentRegistry& registry);
}
