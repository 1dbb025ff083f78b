/*
 * Turns a JSON sound definition into 16-bit stereo samples. prepare() reads the definition into
 * Parts, which holds an effect's layers or a song along with seed, sample rate, length and master
 * level, and rendering only reads it. An effect is mixed whole as floats and goes through
 * finish(); a song runs twice through SongMixer in pieces, because its gain depends on a peak
 * known only at the end. Both routes share DcFilter, gainFor and quantize, in that order. The file
 * and text entry points add the path to error messages and hand over to prepare().
 */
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
  // Picks which of the two levels counts: true scales the measured peak to peakDb, false applies
  // gainDb whatever the peak is.
  bool normalize = true;
  float peakDb = -3;
  float gainDb = 0;
};

namespace {

// Used when the text names no seed, so such a clip still sounds the same on each load.
constexpr uint32_t kDefaultSeed = 1;
// The soft limiter passes everything below kKnee untouched and never reaches kCeiling (-0.9 dBFS), so
// a clip never holds a full-scale sample.
constexpr float kKnee = 0.6f;
constexpr float kCeiling = 0.9f;

Master parseMaster(const Reader& root, float defaultPeak) {
  Master m;
  m.peakDb = defaultPeak;
  // A fixed gain and a target peak would contradict each other, so giving both is an error instead
  // of one silently winning.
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

// Gives each voice's length with its offset, and the clip's length with echoes. At 44100 Hz an
// offset of 0 and a voice of 0.5 s give 22050 frames. The 1e-6 keeps a product a hair above a
// whole number from adding a frame. renderNote rounds the same way; if the two drift apart, voices
// lose their last frame.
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
    // Each voice gets its own seed, since the multiplier of i is odd and the sum wraps at 32 bits
    // without collisions. Two noise voices therefore differ, while the same definition and seed
    // repeat exactly.
    renderNote(layers[i], note, sampleRate, seed * 0x9E3779B1u + uint32_t(i) * 0x85EBCA77u, bus.data(),
               bus.size());
    // The frame offset is 0 because renderNote has already put the layer's offset into the bus.
    addTaps(layers[i], makeTaps(layers[i], std::move(bus)), sampleRate, stereo.data(), size_t(frames), 0);
  }
  return stereo;
}

// One NaN or infinity fed to the recursive filter below would stay in its state and spoil all
// samples after it.
inline float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// Removes any DC offset (square waves with an odd duty carry some), so that the offsets of many clips
// playing together do not eat the mixer's headroom. It drops anything that is not a number too.
class DcFilter {
 public:
  // Puts the corner near 10 Hz, below hearing. At 44100 Hz r_ is about 0.9986.
  explicit DcFilter(int sampleRate) : r_(1.0f - float(2 * M_PI * 10.0 / sampleRate)) {}
  // Feeds samples in without filtering them: a loop primes the filter with its own end so the join
  // stays smooth.
  void prime(const float* stereo, size_t frames) {
    for (size_t i = 0; i < frames; ++i) step(finiteOr0(stereo[2 * i]), finiteOr0(stereo[2 * i + 1]));
  }
  // Filters in place, carrying on from the last piece; gives the piece's peak.
  float run(float* stereo, size_t frames) {
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
      step(finiteOr0(stereo[2 * i]), finiteOr0(stereo[2 * i + 1]));
      stereo[2 * i] = yl_;
      stereo[2 * i + 1] = yr_;
      peak = std::max(peak, std::max(std::fabs(yl_), std::fabs(yr_)));
    }
    return peak;
  }

 private:
  void step(float l, float rt) {
    // Adds the change in input to a slowly leaking copy of the last output, so a constant input
    // dies away. The output must be worked out before xl_ is overwritten, as it needs the previous
    // input.
    yl_ = l - xl_ + r_ * yl_;
    xl_ = l;
    yr_ = rt - xr_ + r_ * yr_;
    xr_ = rt;
  }
  float r_;
  float xl_ = 0, yl_ = 0, xr_ = 0, yr_ = 0;
};

// With peakDb -3 the target is about 0.708, so a measured peak of 0.5 gives a gain of about 1.42.
// A silent clip has no peak to divide by and keeps gain 1.
float gainFor(const Master& m, float peak) {
  return m.normalize ? (peak > 1e-9f ? std::pow(10.0f, m.peakDb / 20.0f) / peak : 1.0f)
                     : std::pow(10.0f, m.gainDb / 20.0f);
}

// Gain, then the soft limiter, then 16 bits.
void quantize(const float* in, size_t count, float gain, int16_t* out) {
  const float span = kCeiling - kKnee;
  for (size_t i = 0; i < count; ++i) {
    float x = in[i] * gain;
    float a = std::fabs(x);
    if (a > kKnee) {
      // tanh has slope 1 at zero, so the curve leaves the knee without a corner. An input of 0.9
      // becomes 0.6 + 0.3 * tanh(1), about 0.83.
      float y = kKnee + span * std::tanh((a - kKnee) / span);
      x = x < 0 ? -y : y;
    }
    // The cast cuts towards zero, so half a step is added away from zero to round to nearest.
    // After the limiter the value is at most about 29490, which fits 16 bits.
    out[i] = int16_t(x * 32767.0f + (x < 0 ? -0.5f : 0.5f));
  }
}

// Filters stereo in place, so the caller's buffer is changed. The peak is taken after the DC
// filter, because removing an offset moves it.
PcmBuffer finish(std::vector<float>& stereo, const Master& m, int sampleRate) {
  DcFilter dc(sampleRate);
  const float gain = gainFor(m, dc.run(stereo.data(), stereo.size() / 2));
  PcmBuffer pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = 2;
  pcm.samples.resize(stereo.size());
  quantize(stereo.data(), stereo.size(), gain, pcm.samples.data());
  return pcm;
}

// About 1.5 s a piece at 44.1 kHz: a few hundred KiB of floats, and few enough pieces that walking
// the song's notes for each costs nothing next to mixing them.
constexpr size_t kPieceFrames = size_t(1) << 16;

// A song is mixed twice, a piece at a time: the first pass finds the peak the gain is set by, the
// second makes the samples. The notes are rendered once, in the first.
bool renderSongInPieces(const Song& song, const Master& m, int sampleRate, uint32_t seed, const PcmSink& sink,
                        const std::atomic<bool>* stop) {
  SongMixer mixer(song, sampleRate, seed);
  const int64_t frames = mixer.frames();
  // Also holds a full second, for the priming tail below: at 96000 Hz that is more than
  // kPieceFrames.
  std::vector<float> piece(2 * std::max<size_t>(kPieceFrames, size_t(sampleRate)));
  std::vector<int16_t> out(2 * kPieceFrames);
  DcFilter start(sampleRate);
  if (song.loop && frames > 0) {
    // One second of the song's end, or the whole song if shorter, is enough for the 10 Hz filter
    // to settle.
    const int64_t tail = std::min<int64_t>(frames, sampleRate);
    mixer.mix(frames - tail, piece.data(), size_t(tail));
    start.prime(piece.data(), size_t(tail));
  }
  auto each = [&](auto&& use) {
    // Each pass starts from a copy of the primed filter. Carrying the state from the first pass
    // into the second would give samples other than those whose peak was measured.
    DcFilter dc = start;
    for (int64_t at = 0; at < frames; at += int64_t(kPieceFrames)) {
      if (stop && stop->load(std::memory_order_relaxed)) return false;
      const size_t n = size_t(std::min<int64_t>(int64_t(kPieceFrames), frames - at));
      mixer.mix(at, piece.data(), n);
      if (!use(dc.run(piece.data(), n), n)) return false;
    }
    return true;
  };
  float peak = 0;
  // Nothing reaches the sink during this pass, so a stop here leaves the output untouched.
  if (!each([&](float piecePeak, size_t) {
        peak = std::max(peak, piecePeak);
        return true;
      }))
    return false;
  const float gain = gainFor(m, peak);
  return each([&](float, size_t n) {
    quantize(piece.data(), 2 * n, gain, out.data());
    return sink(out.data(), n);
  });
}

}  // namespace

struct Prepared::Parts {
  bool music = false;
  int sampleRate = 44100;
  uint32_t seed = 0;
  Master master;
  std::vector<Layer> layers;  // an effect's voices
  Song song;
  // Worked out once by prepare(), so the length can be asked for without rendering.
  int64_t frames = 0;
};

Prepared::Prepared(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here, where Parts is complete: unique_ptr needs the full type to delete it. The same
// holds for the moves below. A moved-from Prepared has no parts, so it may only be assigned to or
// destroyed.
Prepared::~Prepared() = default;
Prepared::Prepared(Prepared&&) noexcept = default;
Prepared& Prepared::operator=(Prepared&&) noexcept = default;
int Prepared::sampleRate() const { return parts_->sampleRate; }
int64_t Prepared::frames() const { return parts_->frames; }

PcmBuffer Prepared::render(std::string* error) const {
  const Parts& p = *parts_;
  if (!p.music) {
    try {
      std::vector<float> stereo = renderEffect(p.layers, p.sampleRate, p.seed);
      return finish(stereo, p.master, p.sampleRate);
    } catch (const std::exception& e) {
      if (error) *error = fmt::format("cannot render: {}", e.what());
    }
    return {};
  }
  PcmBuffer pcm;
  pcm.sampleRate = p.sampleRate;
  pcm.channels = 2;
  try {
    // Claims the memory for the whole song first, so a shortage is reported before the long mixing
    // starts.
    pcm.samples.reserve(size_t(p.frames) * 2);
  } catch (const std::exception& e) {
    if (error) *error = fmt::format("cannot render: {}", e.what());
    return {};
  }
  if (!renderInPieces(
          [&](const int16_t* samples, size_t frames) {
            pcm.samples.insert(pcm.samples.end(), samples, samples + 2 * frames);
            return true;
          },
          error))
    return {};
  return pcm;
}

// A song is streamed, while an effect is rendered whole and given to the sink as one piece.
// render() calls back here only for music and this calls render() only for effects, so the two
// never recurse endlessly.
bool Prepared::renderInPieces(const PcmSink& sink, std::string* error, const std::atomic<bool>* stop) const {
  const Parts& p = *parts_;
  try {
    if (p.music) return renderSongInPieces(p.song, p.master, p.sampleRate, p.seed, sink, stop);
    std::string why;
    PcmBuffer pcm = render(&why);
    // The message, not an empty buffer, marks failure: an effect of zero frames succeeds without
    // calling the sink.
    if (!why.empty()) {
      if (error) *error = std::move(why);
      return false;
    }
    return pcm.samples.empty() || sink(pcm.samples.data(), pcm.frames());
  } catch (const std::exception& e) {
    if (error) *error = fmt::format("cannot render: {}", e.what());
  }
  return false;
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
      // "seed" is allowed but not read here; prepareText reads it and passes it in as an argument.
      root.allowOnly({"type", "sampleRate", "seed", "peak", "gain", "voices"});
      parts->master = parseMaster(root, -3);
      parts->layers = parseEffect(root);
      parts->frames = effectFrames(parts->layers, parts->sampleRate).total;
      return Prepared(std::move(parts));
    }
    if (type == "music") {
      root.allowOnly({"type", "sampleRate", "seed", "peak", "gain", "bpm", "stepsPerBeat", "swing", "loop",
                      "instruments", "patterns", "order"});
      // Music aims 3 dB lower than effects by default.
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
  // Text that is not an object keeps the default seed here and is left to requireObject in
  // prepare().
  if (def.is_object() && def.contains("seed")) {
    const nlohmann::json& s = def["seed"];
    // The parser stores only whole numbers without a minus sign as unsigned, so -1, 1.5 and "1"
    // are refused. The range is checked at 64 bits, since 4294967296 would wrap to 0 once
    // narrowed.
    if (!s.is_number_unsigned() || s.get<uint64_t>() > 0xFFFFFFFFu) {
      if (error) *error = fmt::format("{}: seed: expected a whole number from 0 to 4294967295", path);
      return std::nullopt;
    }
    seed = uint32_t(s.get<uint64_t>());
  }
  std::string why;
  // Caught in a local string so the path can be put in front, and so a null error is no problem.
  std::optional<Prepared> p = prepare(def, seed, &why);
  if (!p && error) *error = fmt::format("{}: {}", path, why);
  return p;
}

std::optional<PcmBuffer> renderFile(const std::string& path, std::string* error) {
  std::optional<Prepared> p = prepareFile(path, error);
  if (!p) return std::nullopt;
  std::string why;
  PcmBuffer pcm = p->render(&why);
  // Tests the message because an empty buffer can also be a clip with no frames.
  if (!why.empty()) {
    if (error) *error = fmt::format("{}: {}", path, why);
    return std::nullopt;
  }
  return pcm;
}

}  // namespace eng::synth
