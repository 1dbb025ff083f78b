/*
 * Chooses how a window is drawn: through an accelerated SDL renderer, or through SDL's software
 * one when OpenGL would run on the CPU anyway. Cheap checks of the environment and the device
 * folder come first, since they avoid starting OpenGL at all. If they settle nothing, a renderer
 * is created and its OpenGL name inspected. A driver named in SDL's render hint overrides these
 * checks, though a failed creation still falls back to software.
 */
#include "engine/sdl/render_driver.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng::sdl {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}
}  // namespace

// Matches anywhere in the name and in any case. An empty name gives false, so a renderer that is
// not OpenGL passes as accelerated.
bool isSoftwareGl(std::string_view glRenderer) {
  const std::string name = lower(glRenderer);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

bool environmentForcesSoftwareGl(const EnvLookup& env) {
  // Mesa reads LIBGL_ALWAYS_SOFTWARE as a flag: set and not "0"/"false" means on.
  if (const char* v = env("LIBGL_ALWAYS_SOFTWARE"); v && *v) {
    const std::string s = lower(v);
    // An "off" value does not end the search: GALLIUM_DRIVER below can still name a CPU driver.
    if (s != "0" && s != "false" && s != "no" && s != "n" && s != "f") return true;
  }
  if (const char* g = env("GALLIUM_DRIVER"); g && isSoftwareGl(g)) return true;
  return false;
}

// Leans towards true: a folder that cannot be examined counts as having a GPU, so only a clear
// absence rules out acceleration.
bool hasGpuDevice(const std::string& devDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::path(devDir) / "nvidia0", ec)) return true;
  if (ec) return true;
  const fs::path dri = fs::path(devDir) / "dri";
  if (!fs::exists(dri, ec)) return bool(ec);
  fs::directory_iterator it(dri, ec);
  if (ec) return true;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return true;
    const std::string name = it->path().filename().string();
    // Matches by prefix, as in "card0" or "renderD128".
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  // A failed increment turns the iterator into the end one and leaves the loop, so the error has
  // to be checked here too.
  return bool(ec);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool playerChose = chosen && *chosen;
  bool software = playerChose ? std::strcmp(chosen, "software") == 0
                              : environmentForcesSoftwareGl([](const char* n) { return SDL_getenv(n); });
  if (!software && !playerChose && !hasGpuDevice()) {
    Log::info("Window renderer: no GPU device under /dev; drawing with SDL's software renderer");
    software = true;
  }
  if (!software) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!r) {
      Log::warning("Window renderer: no accelerated one ({}); using the software one", SDL_GetError());
    } else if (const std::string gl = glRendererName(r); playerChose || !isSoftwareGl(gl)) {
      // A driver the player chose is kept even when its OpenGL runs on the CPU.
      return r;
    } else {
      Log::info("Window renderer: OpenGL is {}, a CPU rasteriser; drawing with SDL's software renderer", gl);
      // SDL allows one renderer per window, so this one must go before the software one is
      // created.
      SDL_DestroyRenderer(r);
    }
  }
  // Left to itself SDL would show a software frame through an OpenGL texture: the very GL stack
  // this path avoids. The window system's own shared-memory image is the cheap way.
  if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Null if this fails as well; the caller has to check.
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix also admits "opengles2". Other drivers have no OpenGL context to ask, so they give
  // an empty name.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  // The renderer's context is current once it exists.
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up through SDL, so the program needs no direct link to an OpenGL library.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace eng::sdl
