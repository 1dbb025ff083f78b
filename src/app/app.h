#pragma once
// Runs the game: sets up the engine and its modules, loads the first scene
// and drives the frame loop, headless or in a window.

#include "app/options.h"

namespace eng {
class Engine;
}

namespace starlane {

// Installs every module and component the game needs into a fresh engine.
void setUpEngine(eng::Engine& engine, const AppOptions& options);
// Returns the process exit code.
int runApp(const AppOptions& options);

}  // namespace starlane
