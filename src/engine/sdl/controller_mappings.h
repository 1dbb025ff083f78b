#pragma once
// Game pads are read through SDL's controller mappings. Over SDL's own list come the player's
// mapping file and then the SDL_GAMECONTROLLERCONFIG variable, so a mapping given for one run
// wins over the file, and the file over SDL's list.

#include <string>

namespace eng::sdl {

// $XDG_CONFIG_HOME/starlane/gamecontrollerdb.txt, else ~/.config/starlane/gamecontrollerdb.txt;
// empty when neither variable is set.
std::string controllerMappingFile();

// Adds the mappings of `file` (a missing file is not an error) and of SDL_GAMECONTROLLERCONFIG.
// Call once the game controller subsystem runs. Returns how many pads were new to SDL (a mapping
// that replaces one counts as none); bad lines are logged and skipped.
int loadControllerMappings(const std::string& file);

}  // namespace eng::sdl
