#include "app/sdl_loop.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <ctime>

namespace starlane {

namespace {
// CPU seconds of the calling thread: the main loop's own work, apart from sound and raster
// threads and the time it sleeps.
double threadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0) return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
#endif
  return 0;
}

// Frames before this one (start-up: first rasters, scene set-up) are left out of the CPU figures.
constexpr long kSettledFrame = 300;
}  // namespace

int runWindowed(eng::Engine& engine, const AppOptions& options) {
  eng::sdl::SdlPlatform platform;
  eng::sdl::PlatformOptions po;
  po.headless = options.headless;
  po.fullscreen = options.fullscreen;
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    po.width = options.windowWidth;
    po.height = options.windowHeight;
    po.sizeGiven = true;
  }
  po.fixedStep = options.dt ? static_cast<float>(*options.dt) : 0.0f;
  if (!platform.open(engine, po)) return 1;

  eng::InputSystem* input = engine.system<eng::InputSystem>();
  auto feed = [&](const SDL_Event& e) {
    if (input) eng::sdl::translateInputEvent(e, input->liveInput(), platform.pixelHeight());  // a replay drops live input
  };

  // Off screen nobody sees the frames in between: only the screenshot is drawn.
  const bool drawFrames = !platform.offscreen();
  int rc = 0;
  float dt = platform.waitForNextFrame();
  const Uint64 startTicks = SDL_GetPerformanceCounter();
  long frame = 0;
  double updateCpu = 0, drawCpu = 0;
  long settledFrames = 0;
  for (; !options.frames || frame < *options.frames; ++frame) {
    if (!platform.pumpEvents(feed)) break;
    const double cpu0 = threadCpuSeconds();
    engine.tick(dt);
    const double cpu1 = threadCpuSeconds();
    if (std::string failure = engine.takeSceneLoadFailure(); !failure.empty()) {
      // Off screen is a batch run: it failed. A player sees why and stays in the scene they had.
      if (platform.offscreen() || !engine.activeScene()) {
        eng::Log::error("starlane: stopping: {}", failure);
        rc = 1;
        break;
      }
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starlane", failure.c_str(), platform.window());
    }
    if (engine.quitRequested()) break;
    if (drawFrames) {
      engine.render();
      platform.present();
    }
    if (frame >= kSettledFrame) {
      updateCpu += cpu1 - cpu0;
      drawCpu += threadCpuSeconds() - cpu1;
      ++settledFrames;
    }
    if (frame == 0) eng::AudioClip::holdBackgroundRendering(false);
    dt = platform.waitForNextFrame();
  }
  // Quitting waits for nothing: a track half rendered is dropped, not finished.
  eng::AudioClip::stopBackgroundRendering();
  // tools/measure.py reads the frame rate from this line.
  const double seconds = double(SDL_GetPerformanceCounter() - startTicks) / double(SDL_GetPerformanceFrequency());
  eng::Log::info("starlane: {} frames in {:.2f} s", frame, seconds);
  if (settledFrames > 0)
    eng::Log::info("starlane: main thread CPU a frame from frame {}: update {:.3f} ms, drawing {:.3f} ms",
                   kSettledFrame, 1000 * updateCpu / double(settledFrames), 1000 * drawCpu / double(settledFrames));
  eng::Log::info("starlane: {:.1f} MiB of sound samples in memory", double(eng::AudioClip::bytesInMemory()) / (1 << 20));
  if (!options.screenshotPath.empty()) {
    // Drawn again without a step: after a present the back buffer no longer holds the frame shown.
    engine.render();
    if (!platform.saveScreenshot(options.screenshotPath)) rc = 1;
  }
  engine.appQuit();
  platform.close();
  return rc;
}

}  // namespace starlane
