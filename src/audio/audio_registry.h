#pragma once
// The sound managers and ambience components, by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerAudioManagerComponents(eng::ComponentRegistry& registry);
}
