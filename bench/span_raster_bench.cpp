// The software window's pixel work: see-through runs blended four (SSE2) or eight (AVX2) pixels
// at a time, and a window-sized opaque sky tinted by the span raster against SDL's modulated blit.

#include "engine/sdl/span_raster.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using eng::sdl::SpanRaster;

// HUD bar sized: 1280 x 102 see-through pixels over a changing picture.
void BM_BlendSeeThrough(benchmark::State& state) {
  const bool wide = state.range(0) != 0;
  if (wide && !eng::sdl::canBlendWithAvx2()) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  eng::sdl::blendWithAvx2(wide);
  constexpr int kPixels = 1280 * 102;
  std::mt19937 rng(1);
  std::vector<std::uint32_t> src(kPixels), dst(kPixels);
  for (auto& p : src) p = ((1 + rng() % 254) << 24) | (rng() & 0xFFFFFFu);
  for (auto& p : dst) p = rng();
  for (auto _ : state) {
    eng::sdl::blendSeeThroughRun(dst.data(), src.data(), kPixels);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
  eng::sdl::blendWithAvx2(true);
}
BENCHMARK(BM_BlendSeeThrough)->Arg(0)->Arg(1);

struct Sky {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(1280 * 720);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
  Sky() {
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  }
  ~Sky() { SDL_FreeSurface(window); }
};

// The sky under a boss's tint: what a window frame pays while the tint changes.
void BM_TintedSkySpans(benchmark::State& state) {
  Sky sky;
  const SpanRaster spans(sky.pixels.data(), 1280, 720, 1280 * 4);
  const SDL_Rect all{0, 0, 1280, 720};
  for (auto _ : state) {
    spans.blit(all, 0, 0, sky.window, all, {217, 184, 255, 255, false});
    benchmark::DoNotOptimize(sky.window->pixels);
  }
}
BENCHMARK(BM_TintedSkySpans)->Unit(benchmark::kMicrosecond);

void BM_TintedSkySdl(benchmark::State& state) {
  Sky sky;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(sky.pixels.data(), 1280, 720, 32, 1280 * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(image, 217, 184, 255);
  for (auto _ : state) {
    SDL_Rect src{0, 0, 1280, 720}, dst{0, 0, 0, 0};
    SDL_BlitSurface(image, &src, sky.window, &dst);
    benchmark::DoNotOptimize(sky.window->pixels);
  }
  SDL_FreeSurface(image);
}
BENCHMARK(BM_TintedSkySdl)->Unit(benchmark::kMicrosecond);

}  // namespace
