#include "engine/sdl/controller_mappings.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace eng::sdl {

std::string controllerMappingFile() {
  namespace fs = std::filesystem;
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "starlane" / "gamecontrollerdb.txt").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".config" / "starlane" / "gamecontrollerdb.txt").string();
  return {};
}

int loadControllerMappings(const std::string& file) {
  int added = 0;
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    const int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (n < 0)
      Log::error("game pads: cannot read the mappings in {}: {}", file, SDL_GetError());
    else
      added += n;
    Log::info("game pads: {} mappings from {}", n < 0 ? 0 : n, file);
  }
  // SDL read the variable when it started; adding it again puts it over the file.
  if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
    std::istringstream lines(env);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#') continue;
      const int r = SDL_GameControllerAddMapping(line.c_str());
      if (r < 0)
        Log::warning("game pads: SDL_GAMECONTROLLERCONFIG holds a bad mapping ({}): {}", SDL_GetError(),
                     line.substr(0, 60));
      else
        added += r;  // 1 for a new pad, 0 for one it maps anew
    }
  }
  return added;
}

}  // namespace eng::sdl
