/*
 * Reads one voice of a sound from JSON into a Layer and renders notes of it. parseLayer does the
 * range checks that renderNote relies on, such as the sizes of its fixed arrays. renderNote adds a
 * mono note to a bus in blocks: pitch, oscillator, filters, envelope, then crush and drive. The
 * bus is then panned into stereo with its echoes, either through makeTaps and addTaps, which keep
 * each repeat for use again, or through addEchoes, which makes do with one scratch buffer.
 * Oscillator and filter state lives inside each renderNote call, so the same seed and note give
 * the same samples.
 */
#include "engine/audio/synth_layer.h"

#include "engine/audio/synth_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::synth {

namespace {

constexpr float kMaxSeconds = 30.0f;
constexpr float kMaxHz = 40000.0f;
// Also the size of the stack buffers in renderNote. At 44100 Hz a block lasts about 0.73 ms.
constexpr int kBlock = 32;  // pitch, filter and modulation are updated once per block

// ---------------------------------------------------------------------------------------------------
// Parsing

Curve parseCurve(const Reader& r, const char* key, Curve def) {
  // The caller picks the default: sweeps fall back to exp, bends to linear.
  if (!r.has(key)) return def;
  std::string name = r.string(key, "");
  if (name == "linear") return Curve::Linear;
  if (name == "exp") return Curve::Exp;
  if (name == "easeOut") return Curve::EaseOut;
  if (name == "easeIn") return Curve::EaseIn;
  r.failField(key, fmt::format("unknown curve \"{}\" (linear, exp, easeOut, easeIn)", name));
}

// A number, or for pitches also a note name.
float parseValue(const Reader& r, const char* key, bool notes, float min, float max) {
  if (notes && r.has(key) && r.value()[key].is_string()) {
    std::string name = r.value()[key].get<std::string>();
    float hz = 0;
    if (!parseNoteName(name, &hz)) r.failField(key, fmt::format("\"{}\" is not a note name", name));
    return hz;
  }
  return r.requireNumber(key, min, max);
}

// "key": value, or "key": {"start", "end", "time", "curve"}.
Sweep parseSweep(const Reader& r, const char* key, bool notes, float min, float max) {
  // The key must be present. Callers test it with has() first.
  Sweep s;
  const nlohmann::json& v = r.value()[key];
  if (v.is_object()) {
    Reader o = r.child(key);
    o.allowOnly({"start", "end", "time", "curve"});
    s.start = parseValue(o, "start", notes, min, max);
    // Without an end the sweep stands still at its start value.
    s.end = o.has("end") ? parseValue(o, "end", notes, min, max) : s.start;
    // -1 stands for no time given, which sweepAt takes as the whole voice. A given time is at
    // least 0.0001, so the two cannot be confused.
    s.time = o.number("time", -1, 0.0001f, kMaxSeconds);
    s.curve = parseCurve(o, "curve", Curve::Exp);
  } else {
    s.start = s.end = parseValue(r, key, notes, min, max);
  }
  return s;
}

Osc parseOsc(const Reader& r) {
  std::string name = r.string("osc", "");
  if (!r.has("osc")) r.failField("osc", "missing");
  static const std::pair<const char*, Osc> kNames[] = {
      {"sine", Osc::Sine},   {"square", Osc::Square}, {"saw", Osc::Saw}, {"triangle", Osc::Triangle},
      {"noise", Osc::Noise}, {"metal", Osc::Metal},   {"fm", Osc::Fm}};
  for (const auto& [n, osc] : kNames) {
    if (name == n) return osc;
  }
  r.failField("osc", fmt::format("unknown oscillator \"{}\" (sine, square, saw, triangle, noise, metal, fm)",
                                 name));
}

FilterDef parseFilter(const Reader& f) {
  f.requireObject();
  f.allowOnly({"type", "cutoff", "resonance"});
  FilterDef d;
  std::string type = f.string("type", "lowpass");
  if (type == "lowpass") d.type = FilterType::LowPass;
  else if (type == "highpass") d.type = FilterType::HighPass;
  else if (type == "bandpass") d.type = FilterType::BandPass;
  else f.failField("type", fmt::format("unknown filter \"{}\" (lowpass, highpass, bandpass)", type));
  if (!f.has("cutoff")) f.failField("cutoff", "missing");
  d.cutoff = parseSweep(f, "cutoff", false, 10, kMaxHz);
  d.resonance = f.number("resonance", 0, 0, 1);
  return d;
}

// ---------------------------------------------------------------------------------------------------
// Rendering helpers

struct Rng {
  uint32_t s;
  // A xorshift state of zero would give zero for ever, so a zero seed is swapped for a fixed
  // non-zero one.
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float bipolar() { return float(int32_t(next())) * (1.0f / 2147483648.0f); }
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1. Dividing all
  // 32 bits could round up to 1.
  float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }
};

// Scatters the bits so that neighbouring seeds start unrelated sequences. Each step can be undone,
// so different seeds stay different; 0 stays 0.
uint32_t mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

constexpr int kSineSize = 4096;

// Built on first use and shared afterwards. The extra entry at the end lets sinTurns read table[i
// + 1] when i is 4095.
const std::array<float, kSineSize + 1>& sineTable() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(2.0 * M_PI * i / kSineSize));
    return t;
  }();
  return table;
}

// Sine of a phase in turns, any value.
inline float sinTurns(const float* table, float phase) {
  // Keeps only the fraction of a turn: -0.25 becomes 0.75, which is entry 3072.
  phase -= std::floor(phase);
  float x = phase * kSineSize;
  int i = int(x);
  float f = x - float(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Rounds off the jump where a phase wraps, over one sample on each side, which reduces aliasing. t
// is the phase and dt its step per sample. With dt 0.01, t = 0.005 gives -0.25 and t = 0.995 gives
// 0.25. The caller adds it for a jump up and subtracts it for a jump down.
inline float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Soft saturation, tanh-like, exact 1 at |x| >= 3.
inline float softClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  // At x = 3 this is 3 * 36 / 108 = 1, so it meets the flat ends without a step.
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Bends progress p, from 0 to 1, keeping both ends. Halfway, easeOut gives 0.875 and easeIn 0.125.
// Exp falls under default because sweepAt makes its curve by working in octaves.
float shape(float p, Curve c) {
  switch (c) {
    case Curve::EaseOut: { float q = 1 - p; return 1 - q * q * q; }
    case Curve::EaseIn: return p * p * p;
    default: return p;
  }
}

// Value of a sweep at time t of a voice lasting `voice` seconds. Frequencies move in octaves unless the
// curve is linear; other values move in a straight line.
float sweepAt(const Sweep& s, double t, double voice, bool logDomain) {
  if (s.constant()) return s.start;
  double span = s.time > 0 ? s.time : voice;
  // A span of zero counts as finished, so the end value is used and nothing is divided by zero.
  float p = span > 0 ? float(std::clamp(t / span, 0.0, 1.0)) : 1.0f;
  float k = shape(p, s.curve);
  // Halfway from 100 to 400 Hz this gives 200, one octave up, where a straight line would give
  // 250. A logarithm needs both ends above zero; otherwise the straight line below is used.
  if (logDomain && s.curve != Curve::Linear && s.start > 0 && s.end > 0)
    return s.start * std::exp2(std::log2(s.end / s.start) * k);
  return s.start + (s.end - s.start) * k;
}

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
struct Svf {
  // The filter's memory, carried from block to block. set() leaves it alone, so the cutoff can
  // move without a click.
  float ic1 = 0, ic2 = 0;
  float a1 = 0, a2 = 0, a3 = 0, k = 1.414f;
  void set(float cutoff, float resonance, int sampleRate) {
    // tan() shoots up as the cutoff nears half the sample rate, so it stops at 0.45 of it: 40000
    // Hz at a rate of 44100 becomes 19845.
    float fc = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    float g = std::tan(float(M_PI) * fc / float(sampleRate));
    // k is the damping. Resonance 0 gives 1.414, with no peak, and 1 gives 0.054, a sharp peak. It
    // stays above zero, so the filter does not ring for ever.
    k = 1.414f - 1.36f * resonance;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void process(float* buf, int n, FilterType type) {
    for (int i = 0; i < n; ++i) {
      float v0 = buf[i];
      float v3 = v0 - ic2;
      // v1 is the band-pass output and v2 the low-pass; the high-pass is what remains of the input
      // once both are taken out. The old ic1 and ic2 are needed for both, so they are updated
      // afterwards.
      float v1 = a1 * ic1 + a2 * v3;
      float v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      switch (type) {
        case FilterType::LowPass: buf[i] = v2; break;
        case FilterType::HighPass: buf[i] = v0 - k * v1 - v2; break;
        case FilterType::BandPass: buf[i] = v1; break;
      }
    }
  }
};

}  // namespace

// -----------------------------------------------------------------------------------------------------

bool parseNoteName(const std::string& text, float* hz) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (text.size() < 2) return false;
  char letter = text[0];
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (text[i] == '#') { ++semi; ++i; }
  else if (text[i] == 'b') { --semi; ++i; }
  bool negative = false;
  if (i < text.size() && text[i] == '-') { negative = true; ++i; }
  // Exactly one digit must be left, so "C#" and "C10" are both refused.
  if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
  int octave = (text[i] - '0') * (negative ? -1 : 1);
  // "F#3" gives 4 * 12 + 6 = 54, about 185 Hz. A flat may drop below its octave: "Cb4" gives 59,
  // the same as B3.
  int midi = (octave + 1) * 12 + semi;  // C4 = 60, A4 = 69
  *hz = float(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

// A one-shot plays its whole envelope whatever the gate is; other notes last for the gate and then
// the release.
double Layer::voiceSeconds(double gate) const {
  if (oneShot) return double(env.attack) + env.decay + env.hold + env.release;
  return std::max(gate, 0.0) + env.release;
}

// music is true for an instrument, whose notes bring pitch and length, and false for an effect's
// voice, which must bring its own.
Layer parseLayer(const Reader& r, bool music) {
  r.requireObject();
  r.allowOnly({"osc", "duty", "fm", "unison", "pitch", "transpose", "bend", "vibrato", "arp", "envelope",
               "oneShot", "gate", "volume", "pan", "offset", "filter", "drive", "crush", "echo"});
  Layer l;
  l.osc = parseOsc(r);
  l.duty = r.number("duty", 0.5f, 0.01f, 0.99f);
  if (r.has("fm")) {
    Reader fm = r.child("fm");
    fm.requireObject();
    fm.allowOnly({"ratio", "index"});
    l.fmRatio = fm.number("ratio", 1, 0.01f, 32);
    // A steady index of 2 when none is given. It is set for other oscillators too, but only fm
    // reads it.
    l.fmIndex = fm.has("index") ? parseSweep(fm, "index", false, 0, 50) : Sweep{2, 2, -1, Curve::Linear};
  } else {
    l.fmIndex = Sweep{2, 2, -1, Curve::Linear};
  }
  if (r.has("unison")) {
    Reader u = r.child("unison");
    u.requireObject();
    u.allowOnly({"voices", "detune"});
    // The limit of 8 matches the phase and detune arrays in renderNote; raise them together.
    l.unison = u.integer("voices", 1, 1, 8);
    l.detuneCents = u.number("detune", 10, 0, 100);
  }

  if (r.has("pitch")) {
    l.fixedPitch = true;
    // Noise may go without a pitch, and then takes a new value on each sample.
    l.pitchHz = parseSweep(r, "pitch", true, 1, kMaxHz);
  } else if (!music && l.osc != Osc::Noise) {
    r.failField("pitch", "missing");
  }
  l.transpose = r.number("transpose", 0, -48, 48);
  if (r.has("bend")) {
    Reader b = r.child("bend");
    b.requireObject();
    b.allowOnly({"start", "end", "time", "curve"});
    l.hasBend = true;
    l.bend.start = b.requireNumber("start", -96, 96);
    // Ends at 0 by default, so a bend slides into the note's true pitch.
    l.bend.end = b.number("end", 0, -96, 96);
    l.bend.time = b.number("time", -1, 0.0001f, kMaxSeconds);
    l.bend.curve = parseCurve(b, "curve", Curve::Linear);
  }
  if (r.has("vibrato")) {
    Reader v = r.child("vibrato");
    v.requireObject();
    v.allowOnly({"rate", "depth", "delay"});
    l.vibratoRate = v.requireNumber("rate", 0, 100);
    l.vibratoDepth = v.requireNumber("depth", 0, 24);
    l.vibratoDelay = v.number("delay", 0, 0, kMaxSeconds);
  }
  if (r.has("arp")) {
    Reader a = r.child("arp");
    a.requireObject();
    a.allowOnly({"notes", "step", "repeat"});
    Reader notes = a.child("notes");
    notes.requireArray();
    if (notes.size() == 0 || notes.size() > 64) notes.fail("needs 1 to 64 semitone offsets");
    for (size_t i = 0; i < notes.size(); ++i) {
      const nlohmann::json& n = notes.value()[i];
      if (!n.is_number()) notes.at(i).fail("expected a number of semitones");
      // Offsets out of range are pulled to the nearest limit, not refused.
      l.arp.push_back(std::clamp(n.get<float>(), -48.0f, 48.0f));
    }
    // The minimum keeps the division by arpStep in renderNote away from zero.
    l.arpStep = a.requireNumber("step", 0.001f, 10);
    l.arpRepeat = a.boolean("repeat", true);
  }

  Reader e = r.child("envelope");
  e.requireObject();
  e.allowOnly({"attack", "decay", "sustain", "hold", "release"});
  l.env.attack = e.number("attack", 0.002f, 0, kMaxSeconds);
  l.env.decay = e.number("decay", 0.1f, 0, kMaxSeconds);
  l.env.sustain = e.number("sustain", 0, 0, 1);
  l.env.hold = e.number("hold", 0, 0, kMaxSeconds);
  l.env.release = e.number("release", 0.05f, 0, kMaxSeconds);
  // An effect has no note to hold it, so its voices always run as one-shots.
  l.oneShot = music ? r.boolean("oneShot", false) : true;
  l.gate = music ? r.number("gate", 1, 0.05f, 1) : 1.0f;
  if (!music && r.has("oneShot")) r.failField("oneShot", "only instruments of a music track have this");
  if (!music && r.has("gate")) r.failField("gate", "only instruments of a music track have this");
  // Only a one-shot can have no length at all; a held note gets some from its gate even without a
  // release.
  if (l.voiceSeconds(0) <= 0 && l.oneShot) e.fail("the envelope has no length");

  l.volume = r.number("volume", 1, 0, 4);
  l.pan = r.number("pan", 0, -1, 1);
  l.offset = r.number("offset", 0, 0, kMaxSeconds);

  if (r.has("filter")) {
    Reader f = r.child("filter");
    if (f.value().is_array()) {
      // renderNote keeps four filter states, so this limit and that array must agree.
      if (f.size() > 4) f.fail("at most 4 filters");
      for (size_t i = 0; i < f.size(); ++i) l.filters.push_back(parseFilter(f.at(i)));
    } else {
      l.filters.push_back(parseFilter(f));
    }
  }
  l.drive = r.number("drive", 0, 0, 50);
  if (r.has("crush")) {
    Reader c = r.child("crush");
    c.requireObject();
    c.allowOnly({"bits", "rate"});
    // 0 means no bit reduction. It can only come from the default, since a given value must be 1
    // to 16. The rate below works the same way.
    l.crushBits = c.integer("bits", 0, 1, 16);
    l.crushRate = c.number("rate", 0, 100, 48000);
  }
  if (r.has("echo")) {
    Reader d = r.child("echo");
    d.requireObject();
    d.allowOnly({"time", "feedback", "repeats", "spread", "damp"});
    l.echo.time = d.requireNumber("time", 0.001f, 2);
    l.echo.feedback = d.number("feedback", 0.4f, 0, 0.95f);
    l.echo.repeats = d.integer("repeats", 3, 1, 16);
    l.echo.spread = d.number("spread", 0, 0, 1);
    l.echo.damp = d.number("damp", 0.3f, 0, 0.95f);
  }
  return l;
}

// Adds to the bus without clearing it, so several notes can share one. A note starting before the
// bus or past its end is skipped, and one running over the end is cut.
void renderNote(const Layer& l, const NoteEvent& note, int sampleRate, uint32_t seed, float* bus,
                size_t busFrames) {
  const double sr = sampleRate;
  const double voice = l.voiceSeconds(note.gateSeconds);
  const int64_t first = note.startFrame + int64_t(std::llround(double(l.offset) * sr));
  const int64_t total = int64_t(std::ceil(voice * sr - 1e-6));
  if (first < 0 || total <= 0 || size_t(first) >= busFrames) return;
  const int64_t frames = std::min<int64_t>(total, int64_t(busFrames) - first);
  float* out = bus + first;

  // Envelope breakpoints in frames.
  const double aF = double(l.env.attack) * sr, dF = double(l.env.decay) * sr, rF = double(l.env.release) * sr;
  // The frame where the release begins: after attack, decay and hold for a one-shot, at the end of
  // the gate otherwise.
  const double relStart = l.oneShot ? aF + dF + double(l.env.hold) * sr : note.gateSeconds * sr;
  const float sus = l.env.sustain;
  // Attack rises in a straight line and decay falls along a square. With sustain 0.2, halfway
  // through the decay is 0.2 + 0.8 * 0.25 = 0.4. A stage of zero length is never entered, so it
  // never divides by zero.
  auto levelBefore = [&](double i) -> float {
    if (i < aF) return float(i / aF);
    if (i < aF + dF) {
      float q = 1.0f - float((i - aF) / dF);
      return sus + (1.0f - sus) * q * q;
    }
    return sus;
  };
  // The release fades from the level actually reached. If the gate closes after half the attack it
  // starts from 0.5, not from the sustain level, which would click.
  const float relLevel = levelBefore(relStart);
  auto envAt = [&](double i) -> float {
    if (i < relStart) return levelBefore(i);
    if (rF <= 0) return 0.0f;
    float q = 1.0f - float((i - relStart) / rF);
    return q > 0 ? relLevel * q * q : 0.0f;
  };

  // The constant sets this generator apart from lfsr, which is seeded from the same hash.
  Rng rng(mix32(seed) ^ 0xA5A5F00Du);
  const float* sine = sineTable().data();
  const int copies = (l.osc == Osc::Noise || l.osc == Osc::Metal) ? 1 : l.unison;
  float phase[8] = {}, modPhase[8] = {}, detune[8];
  for (int u = 0; u < copies; ++u) {
    // Spreads the copies evenly: three copies at 10 cents sit at -10, 0 and +10. Testing copies
    // first avoids dividing by zero for a single one.
    detune[u] = copies > 1 ? float(std::exp2(l.detuneCents * (2.0 * u / (copies - 1) - 1.0) / 1200.0)) : 1.0f;
    // Random phases keep unison copies from all peaking together at the start. A single copy
    // starts at 0.
    phase[u] = copies > 1 ? rng.unit() : 0.0f;
  }
  // Copies out of step add up in power, so the sum grows with the square root of their number:
  // four copies are scaled by 0.5.
  const float unisonGain = 1.0f / std::sqrt(float(copies));
  // Starts full, so the first sample draws a value at once instead of holding the initial 0.
  float noiseAcc = 1.0f, noiseValue = 0.0f;
  // Between 1 and 16384, never 0, because an all-zero register would stay at zero.
  uint32_t lfsr = 1u + (mix32(seed) & 0x3FFFu);
  Svf svf[4];
  float crushAcc = 1.0f, crushValue = 0.0f;
  // How much of a held value passes per sample: a crush rate of 11025 at 44100 Hz gives 0.25, a
  // new value each fourth sample.
  const float crushInc = l.crushRate > 0 ? float(l.crushRate / sr) : 1.0f;
  // Steps per unit of level: 4 bits give 8, so levels fall on multiples of 1/8.
  const float crushQ = l.crushBits > 0 ? float(1 << (l.crushBits - 1)) : 0.0f;
  const float driveK = 1.0f + l.drive;
  // Brings a full-scale input back to 1 after the drive. With drive 1, softClip(2) is about 0.984,
  // so the factor is about 1.016.
  const float driveNorm = l.drive > 0 ? 1.0f / softClip(driveK) : 1.0f;
  const float gain = l.volume * note.velocity;
  // transpose applies only to pitches that come from a note; a fixed pitch is read from its sweep
  // instead.
  const float baseHz = l.fixedPitch ? 0.0f : note.hz * float(std::exp2(l.transpose / 12.0));
  const float nyquistish = 0.49f * float(sr);

  float buf[kBlock];
  for (int64_t start = 0; start < frames; start += kBlock) {
    const int n = int(std::min<int64_t>(kBlock, frames - start));
    // Taken from the frame number each time, so rounding errors do not pile up over a long note.
    const double t = double(start) / sr;

    // Pitch for this block.
    float hz = l.fixedPitch ? sweepAt(l.pitchHz, t, voice, true) : baseHz;
    float semis = 0;
    if (l.hasBend) semis += sweepAt(l.bend, t, voice, false);
    if (l.vibratoDepth > 0 && t >= l.vibratoDelay) {
      // Vibrato grows in over 0.08 s after its delay, so the pitch does not lurch; 0.04 s in, it
      // has half its depth.
      float fade = float(std::min(1.0, (t - l.vibratoDelay) / 0.08));
      semis += fade * l.vibratoDepth * sinTurns(sine, float(t * l.vibratoRate));
    }
    if (!l.arp.empty()) {
      size_t idx = size_t(t / l.arpStep);
      // With three offsets and a step of 0.05 s, t = 0.17 gives index 3: repeating wraps it to 0,
      // otherwise it stays on the last, 2.
      idx = l.arpRepeat ? idx % l.arp.size() : std::min(idx, l.arp.size() - 1);
      semis += l.arp[idx];
    }
    if (semis != 0) hz *= std::exp2(semis / 12.0f);

    switch (l.osc) {
      case Osc::Noise:
      case Osc::Metal: {
        // Sample-and-hold: the pitch is how often the noise takes a new value; no pitch = every sample.
        const float inc = l.fixedPitch ? std::min(hz / float(sr), 1.0f) : 1.0f;
        for (int i = 0; i < n; ++i) {
          noiseAcc += inc;
          if (noiseAcc >= 1.0f) {
            noiseAcc -= 1.0f;
            if (l.osc == Osc::Noise) {
              noiseValue = rng.bipolar();
            } else {
              // Short feedback loop: a periodic, metallic buzz.
              uint32_t bit = (lfsr ^ (lfsr >> 6)) & 1u;
              // The XOR of bits 0 and 6 enters at bit 14, which keeps the register at 15 bits. A
              // state of 1 becomes 0x4000.
              lfsr = (lfsr >> 1) | (bit << 14);
              noiseValue = (lfsr & 1u) ? 0.8f : -0.8f;
            }
          }
          buf[i] = noiseValue;
        }
        break;
      }
      default: {
        std::fill(buf, buf + n, 0.0f);
        // Stays just under half the sample rate, above which a tone would fold back as a wrong
        // pitch.
        const float f = std::min(hz, nyquistish);
        // Turns the index from radians into turns, the unit of sinTurns: 2 becomes about 0.318.
        const float fmIndex = l.osc == Osc::Fm ? sweepAt(l.fmIndex, t, voice, false) / float(2 * M_PI) : 0;
        for (int u = 0; u < copies; ++u) {
          const float dt = f * detune[u] / float(sr);
          float ph = phase[u];
          switch (l.osc) {
            case Osc::Sine:
              for (int i = 0; i < n; ++i) {
                buf[i] += sinTurns(sine, ph);
                ph += dt;
                // dt stays well below 1 with the frequency limit above, so taking off one turn is
                // always enough.
                ph -= float(ph >= 1.0f);
              }
              break;
            case Osc::Square: {
              const float duty = l.duty;
              for (int i = 0; i < n; ++i) {
                float v = ph < duty ? 1.0f : -1.0f;
                v += polyBlep(ph, dt);
                // Phase shifted so that it wraps where the square falls. With duty 0.25, ph = 0.25
                // gives 1.0, then 0, so the second correction lands on that edge.
                float ph2 = ph + 1.0f - duty;
                ph2 -= float(ph2 >= 1.0f);
                v -= polyBlep(ph2, dt);
                buf[i] += v;
                ph += dt;
                ph -= float(ph >= 1.0f);
              }
              break;
            }
            case Osc::Saw:
              for (int i = 0; i < n; ++i) {
                buf[i] += 2.0f * ph - 1.0f - polyBlep(ph, dt);
                ph += dt;
                ph -= float(ph >= 1.0f);
              }
              break;
            case Osc::Triangle:
              for (int i = 0; i < n; ++i) {
                // Runs from -1 at phase 0 to 1 at 0.5 and back. The level never jumps, so polyBlep
                // is not needed.
                buf[i] += 1.0f - 4.0f * std::fabs(ph - 0.5f);
                ph += dt;
                ph -= float(ph >= 1.0f);
              }
              break;
            case Osc::Fm: {
              float mp = modPhase[u];
              const float mdt = dt * l.fmRatio;
              for (int i = 0; i < n; ++i) {
                buf[i] += sinTurns(sine, ph + fmIndex * sinTurns(sine, mp));
                ph += dt;
                ph -= float(ph >= 1.0f);
                mp += mdt;
                // With a ratio of up to 32 the modulator can pass several turns in one sample, so
                // floor is needed here.
                mp -= std::floor(mp);
              }
              modPhase[u] = mp;
              break;
            }
            default: break;
          }
          phase[u] = ph;
        }
        if (copies > 1) {
          for (int i = 0; i < n; ++i) buf[i] *= unisonGain;
        }
        break;
      }
    }

    for (size_t fi = 0; fi < l.filters.size(); ++fi) {
      const FilterDef& fd = l.filters[fi];
      // Filters run in series, each with its own state and on the output of the one before, so
      // their order matters.
      svf[fi].set(sweepAt(fd.cutoff, t, voice, true), fd.resonance, sampleRate);
      svf[fi].process(buf, n, fd.type);
    }

    // The envelope is exact at block edges and straight in between: 0.7 ms pieces are far below what
    // the ear resolves, and it keeps the loop below tight.
    const float e0 = envAt(double(start)), e1 = envAt(double(start + n));
    const float eStep = (e1 - e0) / float(n);
    float env[kBlock];
    for (int i = 0; i < n; ++i) env[i] = e0 + eStep * float(i);

    float* o = out + start;
    // Shortcut for layers without crush or drive. It must give what the loop below would give with
    // both off.
    if (l.crushRate <= 0 && crushQ <= 0 && l.drive <= 0) {
      for (int i = 0; i < n; ++i) o[i] += buf[i] * env[i] * gain;
      continue;
    }
    for (int i = 0; i < n; ++i) {
      // Crush the raw tone so its grit fades with the envelope; drive after it so loud parts saturate.
      float x = buf[i];
      if (l.crushRate > 0) {
        crushAcc += crushInc;
        if (crushAcc >= 1.0f) { crushAcc -= 1.0f; crushValue = x; }
        x = crushValue;
      }
      // Rounds to the nearest step: with 4 bits, 0.3 becomes 2 / 8 = 0.25.
      if (crushQ > 0) x = std::floor(x * crushQ + 0.5f) / crushQ;
      x *= env[i];
      if (l.drive > 0) x = softClip(x * driveK) * driveNorm;
      // Volume and velocity come after the drive, so a quieter note keeps the same amount of
      // saturation.
      o[i] += x * gain;
    }
  }
}

namespace {

// The hottest loop of a music render: kept free of aliasing so the compiler can vectorise it.
void addPanned(float* __restrict dst, const float* __restrict src, size_t n, float gl, float gr) {
  for (size_t i = 0; i < n; ++i) {
    dst[2 * i] += src[i] * gl;
    dst[2 * i + 1] += src[i] * gr;
  }
}

}  // namespace

namespace {

bool hasEcho(const Layer& l) { return l.echo.time > 0 && l.echo.repeats > 0; }

// One repeat from the one before: a little darker.
void damp(const Layer& l, float* tap, size_t n) {
  // A one-pole low-pass that moves each sample part of the way to its input. damp 0 gives c = 1
  // and leaves the tap as it is; 0.3 moves 70 % of the way.
  const float c = 1.0f - l.echo.damp;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    y += c * (tap[i] - y);
    tap[i] = y;
  }
}

// Adds the k-th tap (shifted, scaled and panned as the k-th repeat); gives the tap frames it reached.
size_t addTap(const Layer& l, size_t k, float gain, const float* src, size_t srcFrames, int sampleRate,
              float* stereo, size_t stereoFrames, int64_t frameOffset) {
  float pan = l.pan;
  int64_t shift = 0;
  if (k > 0) {
    // Odd repeats lean right and even ones left: pan 0.2 with spread 0.5 gives 0.7, then -0.3.
    pan = std::clamp(l.pan + ((k & 1) ? l.echo.spread : -l.echo.spread), -1.0f, 1.0f);
    // Worked out from k each time, so rounding does not add up over the repeats.
    shift = std::llround(double(k) * l.echo.time * sampleRate);
  }
  // A balance, not a constant-power pan: the centre keeps both sides at full gain, and pan 0.5
  // halves the left only.
  const float gl = gain * std::min(1.0f, 1.0f - pan), gr = gain * std::min(1.0f, 1.0f + pan);
  const int64_t base = frameOffset + shift;
  // begin and end count in frames of the tap. A negative base, for a tap that began before this
  // stereo buffer, skips its start: base -100 begins at frame 100. With 1000 stereo frames, base
  // 900 ends at 100.
  const int64_t begin = std::max<int64_t>(0, -base);
  const int64_t end = std::clamp<int64_t>(int64_t(stereoFrames) - base, 0, int64_t(srcFrames));
  if (begin < end) addPanned(stereo + 2 * (base + begin), src + begin, size_t(end - begin), gl, gr);
  return size_t(std::max<int64_t>(end, 0));
}

}  // namespace

std::vector<float> withEchoRoom(const Layer& l, std::vector<float> dry) {
  // Room for the damping filter's own tail, which outlasts the voice by a few hundred samples at most.
  if (hasEcho(l)) dry.resize(dry.size() + 256, 0.0f);
  return dry;
}

// taps[0] is the dry voice and taps[k] has been damped k times. Gain, pan and delay are left to
// addTaps, so one set can be mixed at several places.
EchoTaps makeTaps(const Layer& l, std::vector<float> dry) {
  EchoTaps out;
  out.taps.push_back(withEchoRoom(l, std::move(dry)));
  if (!hasEcho(l)) return out;
  for (int k = 1; k <= l.echo.repeats; ++k) {
    std::vector<float> tap = out.taps.back();
    damp(l, tap.data(), tap.size());
    out.taps.push_back(std::move(tap));
  }
  return out;
}

void addTaps(const Layer& l, const EchoTaps& taps, int sampleRate, float* stereo, size_t stereoFrames,
             int64_t frameOffset) {
  float gain = 1.0f;
  for (size_t k = 0; k < taps.taps.size(); ++k) {
    // Feedback builds up per repeat: 0.4 gives 1, 0.4, 0.16.
    if (k > 0) gain *= l.echo.feedback;
    addTap(l, k, gain, taps.taps[k].data(), taps.taps[k].size(), sampleRate, stereo, stereoFrames, frameOffset);
  }
}

// Does the work of makeTaps and addTaps in one buffer, without touching dry. It adds no room for
// the damping tail, so a caller who wants that must pass dry through withEchoRoom first.
void addEchoes(const Layer& l, const std::vector<float>& dry, int sampleRate, float* stereo, size_t stereoFrames,
               int64_t frameOffset, std::vector<float>& scratch) {
  size_t reached = addTap(l, 0, 1.0f, dry.data(), dry.size(), sampleRate, stereo, stereoFrames, frameOffset);
  if (!hasEcho(l)) return;
  // Each repeat starts later, so it needs no more of its tap than the one before reached.
  scratch.assign(dry.begin(), dry.begin() + std::ptrdiff_t(reached));
  float gain = 1.0f;
  // An empty scratch means the last repeat ended up past the buffer, and later ones start later
  // still.
  for (int k = 1; k <= l.echo.repeats && !scratch.empty(); ++k) {
    gain *= l.echo.feedback;
    damp(l, scratch.data(), scratch.size());
    reached = addTap(l, size_t(k), gain, scratch.data(), scratch.size(), sampleRate, stereo, stereoFrames, frameOffset);
    // Dropping the end is harmless, since damp() runs forwards and earlier frames do not depend on
    // later ones.
    scratch.resize(std::min(scratch.size(), reached));
  }
}

}  // namespace eng::synth
