#pragma once
// Which SDL render driver draws the window. OpenGL, as SDL prefers, unless that OpenGL is one of
// Mesa's CPU rasterisers: those run every pixel of every layer through a compiled shader on the
// processor, while SDL's own software renderer copies the same frame with a fraction of the
// cores and without loading the GL stack (some 75 MB) at all. SDL_RENDER_DRIVER, when set, is
// the player's choice and always wins.

#include <functional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace eng::sdl {

// Looks an environment variable up; null when it is not set.
using EnvLookup = std::function<const char*(const char*)>;

// A GL_RENDERER string of a CPU rasteriser ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "swrast").
bool isSoftwareGl(std::string_view glRenderer);

// The environment already settles that OpenGL would be a CPU rasteriser (Mesa's
// LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming one), so the GL stack need not even be loaded.
bool environmentForcesSoftwareGl(const EnvLookup& env);

// Whether `devDir` (/dev) holds a node a GPU driver offers: an entry of dri/ ("card*",
// "renderD*") or NVIDIA's own "nvidia0". Without one Mesa has nothing to drive, so OpenGL can
// only be a CPU rasteriser, and asking GL_RENDERER would load the very stack this avoids (its
// peak memory stays in the process). A folder that cannot be read counts as a GPU: then GL is
// opened and asked.
bool hasGpuDevice(const std::string& devDir = "/dev");

// The renderer for a window, chosen as above (vsync asked of a GPU renderer when `vsync`).
// Null, with SDL's error set, when none can be had. The caller owns it (SDL_DestroyRenderer).
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync);

// GL_RENDERER of an OpenGL renderer's context; empty for any other renderer.
std::string glRendererName(SDL_Renderer* renderer);

}  // namespace eng::sdl
