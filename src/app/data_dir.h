#pragma once
// Where the game's data is: share/starlane beside the folder of the binary, as a desktop game is
// installed (bin/starlane, share/starlane/). A build tree gets the same layout: the build links
// share/starlane to the checkout's assets. So the binary holds no path of its own.

#include <string>

namespace starlane {

// The folder holding the game's data for a binary in `binaryDir`. A non-empty `overrideDir`
// (STARLANE_DATA_DIR) is taken as it is. Empty when no such folder holds the game.
std::string findDataDir(const std::string& binaryDir, const char* overrideDir);

// The running binary's folder; empty when the system cannot tell.
std::string runningBinaryDir();

// Finds the data for the running binary and makes it every engine's asset folder.
// False (with a message on stderr) when there is none.
bool useInstalledData();

}  // namespace starlane
