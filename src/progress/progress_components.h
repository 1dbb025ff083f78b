#pragma once
// The progress folder's components, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerProgressComponents(eng::ComponentRegistry& registry);
}
