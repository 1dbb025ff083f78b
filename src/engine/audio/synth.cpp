#include "engine/audio/synth.h"

#include "engine/audio/synth_layer.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_reader.h"
#include "engine/core/file_io.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng::synth {

// Outside the unnamed namespace: Prepared::Parts holds one.
struct Master {
  bool normalize = true;
  float peakDb = -3;
  float gainDb = 0;
};

namespace {

constexpr uint32_t kDefaultSeed = 1;
// The soft limiter passes everything below kKnee untouched and never reaches kCeiling (-0.9 dBFS), so
// a clip never holds a full-scale sample.
constexpr float kKnee = 0.6f;
constexpr float kCeiling = 0.9f;

Master parseMaster(const Reader& root, float defaultPeak) {
  Master m;
  m.peakDb = defaultPeak;
  if (root.has("gain") && root.has("peak")) root.failField("gain", "give either \"gain\" or \"peak\", not both");
  if (root.has("gain")) {
    m.normalize = false;
    m.gainDb = root.requireNumber("gain", -60, 24);
  } else {
    m.peakDb = root.number("peak", defaultPeak, -40, -1);
  }
  return m;
}

std::vector<Layer> parseEffect(const Reader& root) {
  Reader voices = root.child("voices");
  voices.requireArray();
  if (voices.size() == 0 || voices.size() > 16) voices.fail("needs 1 to 16 voices");
  std::vector<Layer> layers;
  for (size_t i = 0; i < voices.size(); ++i) layers.push_back(parseLayer(voices.at(i), false));
  return layers;
}

struct EffectFrames {
  int64_t total = 0;
  std::vector<int64_t> voice;
};

EffectFrames effectFrames(const std::vector<Layer>& layers, int sampleRate) {
  const double sr = sampleRate;
  EffectFrames out;
  for (const Layer& l : layers) {
    int64_t f = std::llround(l.offset * sr) + int64_t(std::ceil(l.voiceSeconds(0) * sr - 1e-6));
    out.voice.push_back(f);
    out.total = std::max<int64_t>(out.total, f + std::llround(l.echoSeconds() * sr));
  }
  return out;
}

std::vector<float> renderEffect(const std::vector<Layer>& layers, int sampleRate, uint32_t seed) {
  const EffectFrames counts = effectFrames(layers, sampleRate);
  const int64_t frames = counts.total;
  std::vector<float> stereo(size_t(frames) * 2, 0.0f);
  for (size_t i = 0; i < layers.size(); ++i) {
    std::vector<float> bus(size_t(counts.voice[i]), 0.0f);
    NoteEvent note;
    renderNote(layers[i], note, sampleRate, seed * 0x9E3779B1u + uint32_t(i) * 0x85EBCA77u, bus.data(),
               bus.size());
    addTaps(layers[i], makeTaps(layers[i], std::move(bus)), sampleRate, stereo.data(), size_t(frames), 0);
  }
  return stereo;
}

inline float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

PcmBuffer finish(std::vector<float>& stereo, const Master& m, int sampleRate, bool loop) {
  // Remove any DC offset (square waves with an odd duty carry some), so that the offsets of many clips
  // playing together do not eat the mixer's headroom. A loop primes the filter with its own end so the
  // join stays smooth. The same pass finds the peak and drops anything that is not a number.
  const size_t frames = stereo.size() / 2;
  const float r = 1.0f - float(2 * M_PI * 10.0 / sampleRate);
  float xl = 0, yl = 0, xr = 0, yr = 0;
  if (loop) {
    for (size_t i = frames - std::min<size_t>(frames, size_t(sampleRate)); i < frames; ++i) {
      const float l = finiteOr0(stereo[2 * i]), rt = finiteOr0(stereo[2 * i + 1]);
      yl = l - xl + r * yl;
      xl = l;
      yr = rt - xr + r * yr;
      xr = rt;
    }
  }
  float peak = 0;
  for (size_t i = 0; i < frames; ++i) {
    const float l = finiteOr0(stereo[2 * i]), rt = finiteOr0(stereo[2 * i + 1]);
    yl = l - xl + r * yl;
    xl = l;
    yr = rt - xr + r * yr;
    xr = rt;
    stereo[2 * i] = yl;
    stereo[2 * i + 1] = yr;
    peak = std::max(peak, std::max(std::fabs(yl), std::fabs(yr)));
  }
  float gain = m.normalize ? (peak > 1e-9f ? std::pow(10.0f, m.peakDb / 20.0f) / peak : 1.0f)
                           : std::pow(10.0f, m.gainDb / 20.0f);
  PcmBuffer pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = 2;
  pcm.samples.resize(stereo.size());
  const float span = kCeiling - kKnee;
  for (size_t i = 0; i < stereo.size(); ++i) {
    float x = stereo[i] * gain;
    float a = std::fabs(x);
    if (a > kKnee) {
      float y = kKnee + span * std::tanh((a - kKnee) / span);
      x = x < 0 ? -y : y;
    }
    pcm.samples[i] = int16_t(x * 32767.0f + (x < 0 ? -0.5f : 0.5f));
  }
  return pcm;
}

}  // namespace

struct Prepared::Parts {
  bool music = false;
  int sampleRate = 44100;
  uint32_t seed = 0;
  Master master;
  std::vector<Layer> layers;  // an effect's voices
  Song song;
  int64_t frames = 0;
};

Prepared::Prepared(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
Prepared::~Prepared() = default;
Prepared::Prepared(Prepared&&) noexcept = default;
Prepared& Prepared::operator=(Prepared&&) noexcept = default;
int Prepared::sampleRate() const { return parts_->sampleRate; }
int64_t Prepared::frames() const { return parts_->frames; }

PcmBuffer Prepared::render(std::string* error) const {
  const Parts& p = *parts_;
  try {
    std::vector<float> stereo = p.music ? renderSong(p.song, p.sampleRate, p.seed)
                                        : renderEffect(p.layers, p.sampleRate, p.seed);
    return finish(stereo, p.master, p.sampleRate, p.music && p.song.loop);
  } catch (const std::exception& e) {
    if (error) *error = fmt::format("cannot render: {}", e.what());
  }
  return {};
}

std::optional<Prepared> prepare(const nlohmann::json& definition, uint32_t seed, std::string* error) {
  try {
    Reader root(definition, "");
    root.requireObject();
    if (!root.has("type")) root.failField("type", "missing (\"effect\" or \"music\")");
    std::string type = root.string("type", "");
    auto parts = std::make_unique<Prepared::Parts>();
    parts->seed = seed;
    parts->sampleRate = root.integer("sampleRate", 44100, 8000, 96000);
    if (type == "effect") {
      root.allowOnly({"type", "sampleRate", "seed", "peak", "gain", "voices"});
      parts->master = parseMaster(root, -3);
      parts->layers = parseEffect(root);
      parts->frames = effectFrames(parts->layers, parts->sampleRate).total;
      return Prepared(std::move(parts));
    }
    if (type == "music") {
      root.allowOnly({"type", "sampleRate", "seed", "peak", "gain", "bpm", "stepsPerBeat", "swing", "loop",
                      "instruments", "patterns", "order"});
      parts->master = parseMaster(root, -6);
      parts->music = true;
      parts->song = parseSong(root);
      parts->frames = songFrames(parts->song, parts->sampleRate);
      return Prepared(std::move(parts));
    }
    root.failField("type", fmt::format("unknown type \"{}\" (effect or music)", type));
  } catch (const DefinitionError& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {
    // Out of memory or a JSON access we did not guard; still a broken definition, not a crash.
    if (error) *error = fmt::format("cannot render: {}", e.what());
  }
  return std::nullopt;
}

PcmBuffer render(const nlohmann::json& definition, uint32_t seed, std::string* error) {
  std::optional<Prepared> p = prepare(definition, seed, error);
  return p ? p->render(error) : PcmBuffer{};
}

std::optional<Prepared> prepareFile(const std::string& path, std::string* error) {
  std::string text, problem;
  if (readRegularFile(path, kMaxDataFileBytes, text, problem) != ReadStatus::Ok) {
    if (error) *error = fmt::format("{}: cannot open{}", path, problem.empty() ? "" : ": " + problem);
    return std::nullopt;
  }
  return prepareText(text, path, error);
}

std::optional<Prepared> prepareText(const std::string& text, const std::string& path, std::string* error) {
  nlohmann::json def;
  try {
    def = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // out_of_range too: a number past the double range
    if (error) *error = fmt::format("{}: not valid JSON: {}", path, e.what());
    return std::nullopt;
  }
  uint32_t seed = kDefaultSeed;
  if (def.is_object() && def.contains("seed")) {
    const nlohmann::json& s = def["seed"];
    if (!s.is_number_unsigned() || s.get<uint64_t>() > 0xFFFFFFFFu) {
      if (error) *error = fmt::format("{}: seed: expected a whole number from 0 to 4294967295", path);
      return std::nullopt;
    }
    seed = uint32_t(s.get<uint64_t>());
  }
  std::string why;
  std::optional<Prepared> p = prepare(def, seed, &why);
  if (!p && error) *error = fmt::format("{}: {}", path, why);
  return p;
}

std::optional<PcmBuffer> renderFile(const std::string& path, std::string* error) {
  std::optional<Prepared> p = prepareFile(path, error);
  if (!p) return std::nullopt;
  std::string why;
  PcmBuffer pcm = p->render(&why);
  if (!why.empty()) {
    if (error) *error = fmt::format("{}: {}", path, why);
    return std::nullopt;
  }
  return pcm;
}

}  // namespace eng::synth
