#include "app/sdl_loop.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

namespace starlane {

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
  for (; !options.frames || frame < *options.frames; ++frame) {
    if (!platform.pumpEvents(feed)) break;
    engine.tick(dt);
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
    if (frame == 0) eng::AudioClip::holdBackgroundRendering(false);
    dt = platform.waitForNextFrame();
  }
  // Quitting waits for nothing: a track half rendered is dropped, not finished.
  eng::AudioClip::stopBackgroundRendering();
  // tools/measure.py reads the frame rate from this line.
  const double seconds = double(SDL_GetPerformanceCounter() - startTicks) / double(SDL_GetPerformanceFrequency());
  eng::Log::info("starlane: {} frames in {:.2f} s", frame, seconds);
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
