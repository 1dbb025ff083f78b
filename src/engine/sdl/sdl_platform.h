#pragma once
// The desktop platform under the main loop: the window (resizable, 1280 x 720 by default,
// full screen with --fullscreen or F11, remembered as "window.fullscreen", "window.width" and
// "window.height" in the preference store), the SDL renderer behind the render system, and
// the pacing that holds the game at 60 frames a second on any display.
//
// Headless runs, and runs on SDL's dummy video driver, draw with the software renderer into an
// off-screen surface, so screenshots still show what the player would see.
//
// A main loop:
//   SdlPlatform platform;
//   if (!platform.open(engine, options)) return 1;
//   float dt = platform.waitForNextFrame();
//   while (platform.pumpEvents(feedInput)) {
//     engine.tick(dt);
//     engine.render();
//     platform.present();
//     dt = platform.waitForNextFrame();
//   }

#include "engine/render/frame_pacer.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace eng {
class Engine;
}

namespace eng::sdl {

class SdlRenderBackend;

struct PlatformOptions {
  bool headless = false;    // no window; software rendering off screen
  bool fullscreen = false;  // for this run, whatever is remembered
  int width = 1280;         // window size when nothing is remembered; the off-screen size
  int height = 720;
  bool sizeGiven = false;   // width x height win over the remembered size (a --window run)
  float fixedStep = 0;      // > 0: every frame steps this much and nothing waits (headless: 1/60)
  std::string title = "Starlane";
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window or surface and puts its renderer behind the engine's render system
  // (installed if it is not). False, logged, when no renderer at all can be had.
  bool open(Engine& engine, const PlatformOptions& options);
  void close();
  bool isOpen() const { return renderer_ != nullptr; }

  // Handles the window's own events (resize, F11, focus, minimise) and hands every event to
  // onEvent, the input translation. False once the player has closed the window.
  bool pumpEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
  void present();
  // Waits until the next frame is due and returns its time step.
  float waitForNextFrame();
  // Writes the frame drawn last (before present) as a PNG.
  bool saveScreenshot(const std::string& path);

  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  bool offscreen() const { return window_ == nullptr; }
  bool vsync() const { return vsync_; }
  // Height of the drawing area in pixels (pointer positions count up from its bottom).
  int pixelHeight() const;
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SdlRenderBackend* backend() const { return backend_.get(); }

 private:
  void updateScreen();
  void rememberWindowSize();
  double now() const;

  Engine* engine_ = nullptr;
  PlatformOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  FramePacer pacer_;
  bool fullscreen_ = false;
  // The window's size before full screen, which leaving full screen restores.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool vsync_ = false;
  bool minimized_ = false;
  bool videoStarted_ = false;
  bool padsStarted_ = false;
  unsigned long long clockStart_ = 0;
};

}  // namespace eng::sdl
