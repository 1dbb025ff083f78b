// A music track's first render (an empty sound cache): piece by piece, as the
// game writes it to its cache file. The notes a mixer may keep trade memory
// for renders of notes it had to let go.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_reader.h"

namespace {

std::string trackPath(const char* name) { return fmt::format("{}/music/{}.json", STARLANE_BENCH_ASSET_DIR, name); }

void renderTrack(benchmark::State& state, const char* name) {
  std::string error;
  const auto track = eng::synth::prepareFile(trackPath(name), &error);
  if (!track) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    std::int64_t frames = 0;
    track->renderInPieces([&](const std::int16_t*, std::size_t n) {
      frames += std::int64_t(n);
      return true;
    });
    benchmark::DoNotOptimize(frames);
  }
  state.counters["track_s"] = double(track->frames()) / track->sampleRate();
}

void BM_RenderTitleTrack(benchmark::State& state) { renderTrack(state, "title"); }
BENCHMARK(BM_RenderTitleTrack)->Unit(benchmark::kMillisecond);
void BM_RenderLevel1Track(benchmark::State& state) { renderTrack(state, "level_1"); }
BENCHMARK(BM_RenderLevel1Track)->Unit(benchmark::kMillisecond);

// One pass of level_1's mix in 1.5 s pieces, keeping at most range(0) KiB of notes.
void BM_MixLevel1KeepingNotes(benchmark::State& state) {
  std::ifstream in(trackPath("level_1"));
  const nlohmann::json def = nlohmann::json::parse(in);
  const eng::synth::Song song = eng::synth::parseSong(eng::synth::Reader(def, "level_1"));
  std::vector<float> piece(2 << 16);
  for (auto _ : state) {
    eng::synth::SongMixer mixer(song, 44100, 1, std::size_t(state.range(0)) << 10);
    for (std::int64_t at = 0; at < mixer.frames(); at += 1 << 16)
      mixer.mix(at, piece.data(), std::size_t(std::min<std::int64_t>(1 << 16, mixer.frames() - at)));
    benchmark::DoNotOptimize(piece.data());
  }
}
BENCHMARK(BM_MixLevel1KeepingNotes)->Arg(512)->Arg(2048)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
