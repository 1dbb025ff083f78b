#include "app/app.h"

#include "app/demo/demo_components.h"
#include "core/game_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <chrono>

namespace starlane {

void setUpEngine(eng::Engine& engine, const AppOptions& /*options*/) {
  registerGameComponents(engine.registry());
  registerDemoComponents(engine.registry());
}

namespace {

std::uint32_t clockSeed() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32));
}

bool loadFirstScene(eng::Engine& engine, const AppOptions& options) {
  engine.loadBuildList();
  std::string first = options.scene;
  if (first.empty()) {
    if (engine.buildList().empty()) {
      eng::Log::error("starlane: the build list names no scene; use --scene NAME");
      return false;
    }
    first = engine.buildList().front();
  }
  if (!engine.loadSceneNow(first)) {
    eng::Log::error("starlane: cannot start in scene \"{}\"", first);
    return false;
  }
  return true;
}

int runHeadless(eng::Engine& engine, const AppOptions& options) {
  const float dt = static_cast<float>(options.dt.value_or(1.0 / 60.0));
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    engine.tick(dt);
    engine.render();
    if (engine.quitRequested()) break;
  }
  engine.appQuit();
  return 0;
}

}  // namespace

int runApp(const AppOptions& options) {
  eng::Log::setVerbose(options.verbose);
  if (!options.logPath.empty() && !eng::Log::setFile(options.logPath))
    eng::Log::warning("starlane: cannot write the log file {}", options.logPath);

  eng::EngineConfig cfg;
  cfg.prefsPath = options.prefsPath;
  cfg.seed = options.seedGiven ? options.seed : clockSeed();
  cfg.headless = options.headless;
  int rc = 0;
  {
    eng::Engine engine(cfg);
    setUpEngine(engine, options);
    if (!loadFirstScene(engine, options)) {
      rc = 1;
    } else {
      rc = runHeadless(engine, options);
    }
  }
  eng::Log::closeFile();
  return rc;
}

}  // namespace starlane
