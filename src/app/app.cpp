#include "app/app.h"

#include "app/demo/ads_demo.h"
#include "app/demo/demo_components.h"
#include "app/demo/media_demo.h"
#include "app/demo/motion_demo.h"
#include "app/sdl_loop.h"
#include "app/game_components.h"
#include "app/platform_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/modules.h"
#include "engine/sdl/sdl_audio.h"
#include "player/touch_input_mode.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace starlane {

void setUpEngine(eng::Engine& engine, const AppOptions& options) {
  // Headless runs play nothing; a window plays through the mixer, or silently without a device.
  eng::setAudioDeviceOpener(options.headless ? nullptr : &eng::sdl::openAudioDevice);
  // Headless, clips are never rendered (only their lengths count). A window renders them behind the
  // first frames and keeps them between runs, so music never holds up the start.
  eng::AudioClip::setBackgroundRendering(!options.headless);
  // Released once the first frame is up (runWindowed).
  eng::AudioClip::holdBackgroundRendering(!options.headless);
  eng::AudioClip::setDiskCache(options.headless ? std::string() : eng::AudioClip::defaultDiskCache());
  if (!options.headless) eng::AudioClip::pruneDiskCache(engine.config().assetDir);
  eng::installEngineModules(engine, options.headless);
  registerGameComponents(engine.registry());
  installPlatformServices(engine);
  registerDemoComponents(engine.registry());
  registerMediaDemoComponents(engine.registry());
  registerMotionDemoComponents(engine.registry());
  registerAdsDemoComponents(engine.registry());
  TouchInputMode::force(TouchInputMode::parse(options.touchControls));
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
    engine.takeSceneLoadFailure();  // reported here, once
    eng::Log::error("starlane: cannot start in scene \"{}\"", first);
    return false;
  }
  return true;
}

int runHeadless(eng::Engine& engine, const AppOptions& options) {
  const float dt = static_cast<float>(options.dt.value_or(1.0 / 60.0));
  int rc = 0;
  // The frame rate of the run itself, start-up left out: what a change to the frame costs.
  const auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    ++frames;
    engine.tick(dt);
    // A batch run that asked for a scene it cannot play has failed, whatever it does next.
    if (std::string failure = engine.takeSceneLoadFailure(); !failure.empty()) {
      eng::Log::error("starlane: stopping at frame {}: {}", frame, failure);
      rc = 1;
      break;
    }
    engine.render();
    if (engine.quitRequested()) break;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  eng::Log::info("starlane: headless: {} frames in {:.1f} ms after start-up ({:.0f} frames/s)", frames,
                 1000 * took.count(), took.count() > 0 ? double(frames) / took.count() : 0.0);
  engine.appQuit();
  return rc;
}

}  // namespace

namespace {

// Replays and recordings fix the run: the file's seed and frame time unless the
// command line names its own.
struct InputFiles {
  std::optional<eng::InputPlayback> playback;
  bool ok = true;
};

InputFiles readInputFile(const AppOptions& options) {
  InputFiles f;
  if (options.inputPath.empty()) return f;
  std::string error;
  f.playback = eng::InputPlayback::load(options.inputPath, &error);
  if (!f.playback) {
    eng::Log::error("starlane: cannot replay {}: {}", options.inputPath, error);
    f.ok = false;
  }
  return f;
}

}  // namespace

int runApp(const AppOptions& given) {
  AppOptions options = given;
  eng::Log::setVerbose(options.verbose);
  if (!options.logPath.empty() && !eng::Log::setFile(options.logPath)) {
    eng::Log::error("starlane: cannot write the log file {}: {}", options.logPath, eng::Log::fileError());
    return 1;
  }

  InputFiles input = readInputFile(options);
  if (!input.ok) return 2;
  std::uint32_t seed = options.seedGiven ? options.seed : clockSeed();
  if (input.playback) {
    if (!options.seedGiven) seed = input.playback->header().seed;
    if (!options.dt) options.dt = input.playback->header().frameTime;
    // A replay ends at its end line (or its last frame with events) unless told otherwise.
    if (!options.frames) options.frames = input.playback->frameCount();
  }
  if (!options.recordPath.empty() && !options.dt) options.dt = 1.0 / 60.0;

  eng::EngineConfig cfg;
  cfg.prefsPath = options.prefsPath;
  cfg.assetDir = options.assetDir;
  cfg.seed = seed;
  cfg.headless = options.headless;
  int rc = 0;
  {
    eng::Engine engine(cfg);
    setUpEngine(engine, options);
    eng::InputSystem* inputSystem = engine.system<eng::InputSystem>();
    if (input.playback && inputSystem) inputSystem->setPlayback(std::move(*input.playback));
    if (!options.recordPath.empty() && inputSystem) {
      eng::RecordingHeader header;
      header.seed = seed;
      header.frameTime = static_cast<float>(*options.dt);
      header.screenWidth = eng::Screen::width();
      header.screenHeight = eng::Screen::height();
      inputSystem->startRecording(header);
    }
    if (!loadFirstScene(engine, options)) {
      rc = 1;
    } else {
      // Headless runs need SDL only to draw a screenshot (off screen, through the dummy driver).
      const bool needsPlatform = !options.headless || !options.screenshotPath.empty();
      rc = needsPlatform ? runWindowed(engine, options) : runHeadless(engine, options);
    }
    if (!options.recordPath.empty() && inputSystem && !inputSystem->stopRecording(options.recordPath)) rc = 1;
  }
  if (!options.logPath.empty() && !eng::Log::closeFile()) {
    // The log itself is what failed: straight to stderr.
    std::fprintf(stderr, "error: starlane: the log file %s is incomplete: %s\n", options.logPath.c_str(),
                 eng::Log::fileError().c_str());
    if (rc == 0) rc = 1;
  }
  return rc;
}

}  // namespace starlane
