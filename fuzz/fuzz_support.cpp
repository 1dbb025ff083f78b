#include "fuzz_support.h"

#include "engine/core/log.h"
#include "engine/modules.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef STARLANE_ASSET_DIR
#error "the fuzz build passes the source tree's asset folder"
#endif

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string makeWorkDir() {
  std::string pattern = (fs::temp_directory_path() / "starlane-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void removeWorkDir() {
  // The error code overload keeps a failed removal from throwing during exit. Links are removed
  // themselves, not the shipped files they point to.
  std::error_code ec;
  fs::remove_all(workDir(), ec);
}

}  // namespace

const std::string& workDir() {
  static const std::string dir = makeWorkDir();
  return dir;
}

const std::string& assetDir() {
  static const std::string dir = [] {
    const fs::path shipped = STARLANE_ASSET_DIR;
    const fs::path here = fs::path(workDir()) / "assets";
    fs::create_directories(here);
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      // Folders a target may add its own file to are real; the rest can stay links.
      if (entry.is_directory() && name != "sprites" && name != "sounds" && name != "music") {
        fs::create_directories(here / name);
        for (const auto& file : fs::directory_iterator(entry.path()))
          fs::create_symlink(file.path(), here / name / file.path().filename());
      } else {
        fs::create_symlink(entry.path(), here / name);
      }
    }
    return here.string();
  }();
  return dir;
}

void setUp() {
  eng::Log::setEchoToStderr(false);
  eng::Log::setSink([](eng::LogLevel, std::string_view, void*) {}, nullptr);
  // Must come before atexit: exit handlers and static destructors run in reverse order, so the
  // path string is still alive when removeWorkDir reads it.
  workDir();
  std::atexit(removeWorkDir);
}

void setUpWithEngine(const std::string& assets) {
  setUp();
  // Being static, the engine is made on the first call only; a later call with another folder
  // would not change it.
  static eng::Engine* engine = new eng::Engine(engineConfig(assets));  // lives as long as the process
  (void)engine;
}

eng::EngineConfig engineConfig(const std::string& assets) {
  eng::EngineConfig cfg;
  cfg.assetDir = assets;
  cfg.prefsPath = workDir() + "/prefs.json";
  cfg.headless = true;
  return cfg;
}

// Builds a fresh engine for each call, so no engine object carries over between inputs. A scene
// that fails to load is a normal outcome and ends the call; otherwise the optional hook runs
// before the two frames and the render.
void playScene(const std::string& name, void (*more)(eng::Engine&)) {
  eng::Engine engine(engineConfig());
  eng::installEngineModules(engine, true);
  if (!engine.loadSceneNow(name)) return;
  if (more) more(engine);
  engine.tick(1.0f / 60.0f);
  engine.tick(1.0f / 60.0f);
  engine.render();
}

void writeFile(const std::string& path, std::string_view bytes) {
  // Never through a link into the source tree.
  std::error_code ec;
  fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();  // the harness itself failed, not the loader
}

}  // namespace fuzz
