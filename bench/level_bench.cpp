// Frames of the real levels, loaded from their scene files as the game loads
// them: the ship holds fire and swings up and down (the win pilot of the level
// tests) while the level scrolls through its waves. Each iteration loads the
// level afresh, flies it untimed to the start of a busy stretch and then times
// the stretch; the figure is the time of one frame within it.

#include "app/app.h"
#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "progress/pref_keys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using namespace eng;

// Fire held from the level's start, up and down swapped every 1.1 s.
std::string swingingPilot(int frames) {
  std::string text = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n";
  text += "120: key down space\n";
  bool up = true;
  for (int f = 120; f + 66 < frames; f += 66, up = !up) {
    text += std::to_string(f) + ": key down " + (up ? "up" : "down") + "\n";
    text += std::to_string(f + 65) + ": key up " + (up ? "up" : "down") + "\n";
  }
  return text + "end " + std::to_string(frames) + "\n";
}

// Args: level number, first timed frame, timed frames.
void BM_LevelFrame(benchmark::State& state) {
  const std::string scene = "Level" + std::to_string(state.range(0));
  const int from = static_cast<int>(state.range(1));
  const int frames = static_cast<int>(state.range(2));
  EngineConfig cfg = benchConfig();
  cfg.assetDir = STARLANE_BENCH_ASSET_DIR;
  for (auto _ : state) {
    std::filesystem::remove(cfg.prefsPath);
    Engine engine(cfg);
    starlane::AppOptions options;
    options.headless = true;
    starlane::setUpEngine(engine, options);
    // A player who has flown before: the controls page would hold the level.
    Prefs::setInt(std::string(starlane::pref_keys::kHasSeenTutorialPrefix) + "Controls", 1);
    auto pilot = InputPlayback::parse(swingingPilot(from + frames));
    if (!pilot || !engine.loadBuildList() || !engine.loadSceneNow(scene)) {
      state.SkipWithError("cannot load the level");
      return;
    }
    engine.system<InputSystem>()->setPlayback(std::move(*pilot));
    for (int i = 0; i < from; ++i) engine.tick(1.0f / 60);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.tick(1.0f / 60);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / frames);
  }
  std::filesystem::remove(cfg.prefsPath);
}
// Level1's first waves, and the two busiest levels (by replay frames/s) across their middle.
BENCHMARK(BM_LevelFrame)
    ->Args({1, 600, 1200})
    ->Args({12, 1200, 1200})
    ->Args({14, 1200, 1200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
