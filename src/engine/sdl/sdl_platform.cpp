#include "engine/sdl/sdl_platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/render/render_system.h"
#include "engine/sdl/controller_mappings.h"
#include "engine/sdl/render_driver.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace eng::sdl {

namespace {
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 200;
constexpr const char* kPrefFullscreen = "window.fullscreen";
constexpr const char* kPrefWidth = "window.width";
constexpr const char* kPrefHeight = "window.height";
}  // namespace

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() { close(); }

double SdlPlatform::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlPlatform::open(Engine& engine, const PlatformOptions& options) {
  close();
  engine_ = &engine;
  options_ = options;
  if (options_.headless && options_.fixedStep <= 0) options_.fixedStep = 1.0f / 60.0f;
  PrefStore& prefs = engine.prefs();

  bool offscreen = options_.headless;
  if (!offscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error("SdlPlatform: no video: {}; drawing off screen", SDL_GetError());
      offscreen = true;
    } else {
      videoStarted_ = true;
      const char* driver = SDL_GetCurrentVideoDriver();
      offscreen = driver && std::strcmp(driver, "dummy") == 0;
    }
  }
  if (offscreen && !videoStarted_ && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    Log::warning("SdlPlatform: no event queue: {}", SDL_GetError());
  // Game pads only where a player plays; headless runs take recorded input.
  if (!options_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::warning("SdlPlatform: no game pads: {}", SDL_GetError());
    } else {
      padsStarted_ = true;
      loadControllerMappings(controllerMappingFile());
    }
  }
  IMG_Init(IMG_INIT_PNG);
  clockStart_ = SDL_GetPerformanceCounter();

  if (offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    fullscreen_ = false;
  } else {
    int w = prefs.getInt(kPrefWidth, options_.width), h = prefs.getInt(kPrefHeight, options_.height);
    if (options_.sizeGiven || w < kMinWidth || h < kMinHeight) {
      w = options_.width;
      h = options_.height;
    }
    fullscreen_ = options_.fullscreen || prefs.getInt(kPrefFullscreen, 0) != 0;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    windowedWidth_ = w;
    windowedHeight_ = h;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect bounds;
    // Full screen opens at the display's size: without a window manager to
    // enlarge it, the window would stay small under a frame sized for the display.
    if (fullscreen_ && SDL_GetDisplayBounds(0, &bounds) == 0) {
      x = bounds.x;
      y = bounds.y;
      w = bounds.w;
      h = bounds.h;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, w, h, flags);
    if (!window_) {
      Log::error("SdlPlatform: cannot open a window: {}", SDL_GetError());
      close();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    // Vsync paces a 60 Hz display by itself; elsewhere the frame pacer holds 60 and vsync would fight it.
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    bool sixty = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && std::abs(mode.refresh_rate - 60) <= 1;
    renderer_ = createWindowRenderer(window_, sixty);
    if (renderer_) {
      SDL_RendererInfo info;
      vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
      Log::info("SdlPlatform: {} renderer, display at {} Hz, vsync {}", info.name, mode.refresh_rate, vsync_);
    }
  }
  if (!renderer_) {
    Log::error("SdlPlatform: cannot create a renderer: {}", SDL_GetError());
    close();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  backend_ = std::make_unique<SdlRenderBackend>(renderer_);
  SDL_RendererInfo info{};
  if (window_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    backend_->useSizedRasters([window = window_] { return SDL_GetWindowSurface(window); });

  RenderSystem& rs = installRender(engine);
  rs.setBackend(backend_.get());
  rs.setFullscreenHandler([this](bool on) { setFullscreen(on); });
  if (!options_.headless) engine.setRealClock([this] { return now(); });
  updateScreen();
  return true;
}

void SdlPlatform::close() {
  if (engine_) {
    if (RenderSystem* rs = engine_->system<RenderSystem>()) {
      if (rs->backend() == backend_.get()) rs->setBackend(nullptr);
      rs->setFullscreenHandler({});
    }
    if (window_) rememberWindowSize();
    engine_->setRealClock({});
  }
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (padsStarted_) {
    resetInputTranslation();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
  }
  if (engine_) {
    IMG_Quit();
    SDL_QuitSubSystem(videoStarted_ ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : SDL_INIT_EVENTS);
  }
  videoStarted_ = false;
  engine_ = nullptr;
}

void SdlPlatform::updateScreen() {
  if (!engine_ || !renderer_) return;
  RenderSystem* rs = engine_->system<RenderSystem>();
  if (!rs) return;
  // The renderer may keep the old window's viewport after a switch to or from
  // full screen; the whole drawable is always the frame.
  SDL_RenderSetViewport(renderer_, nullptr);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    if (w != rs->screen().width || h != rs->screen().height || fullscreen_ != rs->screen().fullscreen)
      Log::info("SdlPlatform: frame {}x{}{}", w, h, fullscreen_ ? ", full screen" : "");
    rs->setScreenSize(w, h);
  }
  rs->setSafeArea({});
  rs->setFullscreenState(fullscreen_);
  float ddpi = 0;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  rs->setDpi(display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 ? ddpi : 96.0f);
}

void SdlPlatform::rememberWindowSize() {
  // A size given for one run is not the player's choice for the next.
  if (!window_ || fullscreen_ || !engine_ || options_.sizeGiven) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w < kMinWidth || h < kMinHeight) return;
  PrefStore& prefs = engine_->prefs();
  if (prefs.getInt(kPrefWidth, 0) != w) prefs.setInt(kPrefWidth, w);
  if (prefs.getInt(kPrefHeight, 0) != h) prefs.setInt(kPrefHeight, h);
}

void SdlPlatform::setFullscreen(bool on) {
  if (!window_) {
    fullscreen_ = false;  // an off-screen surface has no full screen
    updateScreen();
    return;
  }
  if (on == fullscreen_) return;
  if (on) {
    rememberWindowSize();
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // Cover the display first, for the same reason as at the start.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning("SdlPlatform: cannot switch full screen: {}", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  // Without a window manager (or with some) the window keeps the display's
  // size after full screen: put it back to the size it had before.
  if (!on && windowedWidth_ >= kMinWidth && windowedHeight_ >= kMinHeight) {
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (engine_) engine_->prefs().setInt(kPrefFullscreen, on ? 1 : 0);
  updateScreen();
}

int SdlPlatform::pixelHeight() const {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && h > 0) return h;
  return options_.height;
}

bool SdlPlatform::pumpEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!fullscreen_);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateScreen();
            rememberWindowSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (engine_) engine_->appFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (engine_) engine_->appFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            if (engine_) engine_->appPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimized_ && engine_) engine_->appPause(false);
            minimized_ = false;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    if (onEvent) onEvent(e);
  }
  // A switch to or from full screen may finish after its own events (or send
  // none): the frame follows the drawable as it is now.
  if (renderer_ && engine_)
    if (RenderSystem* rs = engine_->system<RenderSystem>()) {
      int w = 0, h = 0;
      if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && (w != rs->screen().width || h != rs->screen().height))
        updateScreen();
    }
  return open;
}

void SdlPlatform::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

float SdlPlatform::waitForNextFrame() {
  // Off screen nobody watches: fixed steps run flat out. In a window a fixed step
  // (recording, --dt) still keeps the display's pace.
  if (options_.fixedStep > 0 && offscreen()) return options_.fixedStep;
  // The whole wait asleep: frames fall due on a fixed schedule, so waking a
  // little late never pushes the next frame back, while spinning for the last
  // millisecond cost a tenth of a core.
  const double wait = pacer_.delayUntilNextFrame(now());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  const float real = pacer_.frameStarted(now());
  return options_.fixedStep > 0 ? options_.fixedStep : real;
}

bool SdlPlatform::saveScreenshot(const std::string& path) {
  if (!backend_) {
    Log::error("SdlPlatform: no frame to save as {}", path);
    return false;
  }
  bool ok = backend_->saveScreenshot(path);
  if (ok) Log::info("SdlPlatform: screenshot written to {}", path);
  return ok;
}

}  // namespace eng::sdl
