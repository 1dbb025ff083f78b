#pragma once
// Chooses the platform services (ad network, game services) from the
// platform settings file and installs them. A port to another platform
// changes what is installed here, not the game.

namespace eng {
class Engine;
}

namespace starlane {

// Reads assets/settings/platform.json (built-in settings when it is unusable)
// and installs the services it names.
void installPlatformServices(eng::Engine& engine);

}  // namespace starlane
