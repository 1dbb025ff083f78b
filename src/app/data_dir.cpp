#include "app/data_dir.h"

#include "engine/core/engine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace starlane {
namespace fs = std::filesystem;

namespace {
// A folder is the game's data when it has the scene build list every run starts from.
bool holdsGameData(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}
}  // namespace

std::string findDataDir(const std::string& binaryDir, const char* overrideDir) {
  if (overrideDir && *overrideDir) return overrideDir;
  if (binaryDir.empty()) return {};
  const fs::path dir = (fs::path(binaryDir).parent_path() / "share" / "starlane").lexically_normal();
  return holdsGameData(dir) ? dir.string() : std::string();
}

std::string runningBinaryDir() {
  // Linux names the running binary here, whatever the working directory or argv[0].
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool useInstalledData() {
  const char* overrideDir = std::getenv("STARLANE_DATA_DIR");
  const std::string binaryDir = runningBinaryDir();
  const std::string dir = findDataDir(binaryDir, overrideDir);
  if (dir.empty()) {
    std::fprintf(stderr,
                 "starlane: the game's data is missing: no %s/../share/starlane/scenes/build.json "
                 "(set STARLANE_DATA_DIR to the folder that holds it)\n",
                 binaryDir.empty() ? "<binary folder>" : binaryDir.c_str());
    return false;
  }
  eng::Engine::setDefaultAssetDir(dir);
  return true;
}

}  // namespace starlane
