#pragma once
// What every benchmark engine shares: its save lives in the temporary folder.

#include "engine/core/engine.h"

#include <filesystem>

namespace eng {

inline EngineConfig benchConfig() {
  EngineConfig cfg;
  cfg.prefsPath = (std::filesystem::temp_directory_path() / "starlane-bench-prefs.json").string();
  return cfg;
}

}  // namespace eng
