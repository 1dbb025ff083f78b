#pragma once
// The frame loop on the SDL platform: a window, or an off-screen surface for --headless runs.

#include "app/options.h"

namespace eng {
class Engine;
}

namespace starlane {

// Runs frames until the window closes, the game quits or --frames is reached, then writes
// --screenshot if asked. The engine is set up and its first scene loaded. Returns the exit code.
int runWindowed(eng::Engine& engine, const AppOptions& options);

}  // namespace starlane
