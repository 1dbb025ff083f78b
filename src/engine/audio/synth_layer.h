#pragma once
// One synthesiser layer: an oscillator shaped by a pitch path, an envelope and filters, then distortion,
// bit-crush and an echo. Effects stack layers; music instruments play notes on them.

#include <cstdint>
#include <string>
#include <vector>

namespace eng::synth {

class Reader;

enum class Osc { Sine, Square, Saw, Triangle, Noise, Metal, Fm };
enum class Curve { Linear, Exp, EaseOut, EaseIn };
enum class FilterType { LowPass, HighPass, BandPass };

// A value moving from `start` to `end` over `time` seconds (the whole voice when time < 0).
struct Sweep {
  float start = 0;
  float end = 0;
  float time = -1;
  Curve curve = Curve::Exp;
  bool constant() const { return start == end; }
};

struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;  // level 0..1
  float hold = 0.0f;     // seconds at the sustain level (effects and one-shot notes)
  float release = 0.05f;
};

struct FilterDef {
  FilterType type = FilterType::LowPass;
  Sweep cutoff;  // Hz
  float resonance = 0;
};

struct Echo {
  float time = 0;  // seconds between repeats; 0 = no echo
  float feedback = 0.4f;
  int repeats = 0;
  float spread = 0;  // repeats alternate left and right by this much
  float damp = 0.3f;  // each repeat is a little darker than the one before
};

struct Layer {
  Osc osc = Osc::Sine;
  float duty = 0.5f;
  float fmRatio = 1;
  Sweep fmIndex;          // modulation index, radians
  int unison = 1;
  float detuneCents = 0;  // unison copies spread over +-detune

  bool fixedPitch = false;  // pitch given in Hz; music notes do not change it
  Sweep pitchHz;
  float transpose = 0;      // semitones added to a played note
  Sweep bend;               // semitones, applied on top of either pitch
  bool hasBend = false;
  float vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
  std::vector<float> arp;   // semitone offsets stepped through
  float arpStep = 0.05f;
  bool arpRepeat = true;

  Envelope env;
  bool oneShot = true;      // music: the envelope runs in full whatever the note length
  float gate = 1;           // music: part of a note's length it is held, to separate repeated notes
  float volume = 1;
  float pan = 0;
  float offset = 0;         // seconds before the layer starts
  std::vector<FilterDef> filters;
  float drive = 0;
  int crushBits = 0;        // 0 = off
  float crushRate = 0;      // Hz of the sample-and-hold, 0 = off
  Echo echo;

  // Seconds the voice sounds (envelope end) for a note held `gate` seconds.
  double voiceSeconds(double gate) const;
  // Seconds the echo adds after the voice.
  double echoSeconds() const { return echo.time > 0 ? double(echo.time) * echo.repeats : 0.0; }
};

// `music` layers may leave the pitch to the notes; effect layers need one unless they are noise.
Layer parseLayer(const Reader& r, bool music);

// Parses a pitch as Hz or a note name ("A4", "C#5", "Eb2"); returns false for a bad name.
bool parseNoteName(const std::string& text, float* hz);

struct NoteEvent {
  int64_t startFrame = 0;
  double gateSeconds = 0;
  float hz = 0;  // ignored by fixed-pitch layers
  float velocity = 1;
};

// Adds the voice of one note to a mono bus; samples past `busFrames` are dropped.
void renderNote(const Layer& layer, const NoteEvent& note, int sampleRate, uint32_t seed, float* bus,
                size_t busFrames);

// A rendered voice and its echo repeats: taps[0] is the dry voice, taps[k] the k-th repeat's signal,
// each a little darker than the one before. Echo is linear, so echoing each voice and summing equals
// echoing their mix, which lets music cache a note together with its echo.
struct EchoTaps {
  std::vector<std::vector<float>> taps;
};
EchoTaps makeTaps(const Layer& layer, std::vector<float> dry);

// Adds the taps to an interleaved stereo buffer at `frameOffset`, each repeat shifted, scaled and panned.
void addTaps(const Layer& layer, const EchoTaps& taps, int sampleRate, float* stereo, size_t stereoFrames,
             int64_t frameOffset);

// The dry voice as makeTaps keeps it (with room for the echo's tail).
std::vector<float> withEchoRoom(const Layer& layer, std::vector<float> dry);
// The same sums as addTaps(layer, makeTaps(layer, dry), ...) for a `dry` from withEchoRoom, without
// keeping the repeats: each is made from the one before in `scratch` as far as the buffer needs it.
void addEchoes(const Layer& layer, const std::vector<float>& dry, int sampleRate, float* stereo,
               size_t stereoFrames, int64_t frameOffset, std::vector<float>& scratch);

}  // namespace eng::synth
