// Path lookups run for every pathed enemy every frame; rebuilding happens when
// a level sets its paths up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/motion/spline.h"

namespace {

std::vector<eng::Vec3> wavyPath(int n) {
  std::vector<eng::Vec3> pts;
  for (int i = 0; i < n; ++i) {
    float x = static_cast<float>(i) * 0.4f;
    pts.push_back({x, std::sin(x * 1.7f) * 1.5f + (i % 3 == 0 ? 0.3f : 0.0f), 0});
  }
  return pts;
}

// Distances spread over the path (and past its ends) so the search does not
// keep landing in the same cache line.
template <class F>
void runLookups(benchmark::State& state, bool closed, F&& lookup) {
  const eng::Spline path(wavyPath(20), closed);
  const float step = path.length() * 0.0173f;
  float d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(path, d));
    d += step;
    if (d > path.length() * 1.2f) d -= path.length() * 1.4f;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PointAtDistanceOpen(benchmark::State& state) {
  runLookups(state, false, [](const eng::Spline& p, float d) { return p.pointAtDistance(d); });
}
BENCHMARK(BM_PointAtDistanceOpen);

void BM_PointAtDistanceClosed(benchmark::State& state) {
  runLookups(state, true, [](const eng::Spline& p, float d) { return p.pointAtDistance(d); });
}
BENCHMARK(BM_PointAtDistanceClosed);

void BM_TangentAtDistance(benchmark::State& state) {
  runLookups(state, false, [](const eng::Spline& p, float d) { return p.tangentAtDistance(d); });
}
BENCHMARK(BM_TangentAtDistance);

// A frame's worth: a hundred enemies on one shared path, each at its own distance.
void BM_HundredEnemiesOneFrame(benchmark::State& state) {
  const eng::Spline path(wavyPath(20), false);
  std::vector<float> distances;
  for (int i = 0; i < 100; ++i) distances.push_back(path.length() * static_cast<float>(i) / 100.0f);
  for (auto _ : state) {
    for (float& d : distances) {
      benchmark::DoNotOptimize(path.pointAtDistance(d));
      d += 0.016f;
    }
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredEnemiesOneFrame);

void BM_SetPoints(benchmark::State& state) {
  const auto pts = wavyPath(static_cast<int>(state.range(0)));
  eng::Spline path;
  for (auto _ : state) {
    path.setPoints(pts);
    benchmark::DoNotOptimize(path.length());
  }
}
BENCHMARK(BM_SetPoints)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
