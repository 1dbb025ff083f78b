// The floor under the game's figures in tools/measure.py: a window opened and paced the way
// SdlPlatform does it (the renderer it would choose, 60 frames a second, asleep in between)
// that only clears and presents. What it costs is the window system and the renderer, not the
// game; SDL_RENDER_DRIVER=opengl prices the GL stack where the game would not use it.
//   empty_window [--window WxH] [--layers N] [--seconds S]
// --layers N also draws N blended full-window textured quads a frame, to price a screen of fill.

#include "engine/render/frame_pacer.h"
#include "engine/sdl/render_driver.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  int w = 1280, h = 720, layers = 0;
  double seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--window") == 0 && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) continue;
    if (std::strcmp(argv[i], "--layers") == 0) layers = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: empty_window [--window WxH] [--layers N] [--seconds S]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Starlane (empty)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? eng::sdl::createWindowRenderer(window, false) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 1;
  }
  // A soft gradient, so the fill is real texturing and not a flat colour a driver could skip.
  SDL_Texture* layer = nullptr;
  if (layers > 0) {
    std::vector<Uint32> pixels(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) pixels[y * 256 + x] = 0x80000000u | Uint32(x) << 16 | Uint32(y) << 8 | 0x40u;
    layer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(layer, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(layer, SDL_ScaleModeLinear);
  }
  eng::FramePacer pacer(60);
  auto now = [] { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); };
  const double start = now();
  long frames = 0;
  for (bool running = true; running && (seconds <= 0 || now() - start < seconds); ++frames) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < layers; ++i) SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (double wait = pacer.delayUntilNextFrame(now()); wait > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    pacer.frameStarted(now());
  }
  std::printf("empty_window: %ld frames in %.2f s\n", frames, now() - start);
  if (layer) SDL_DestroyTexture(layer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
