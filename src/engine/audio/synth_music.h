#pragma once
// Music tracks: instruments made of layers play patterns of steps, and a song order strings the patterns
// together. A looping track is exactly as long as its song; tails that run past the end are folded onto
// the start so the loop joins without a gap or a click.

#include "engine/audio/synth_layer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::synth {

class Reader;

struct Instrument {
  std::string name;
  std::vector<Layer> layers;
};

// One note of a pattern, in steps from the pattern's start.
struct StepNote {
  int step = 0;
  int length = 1;  // steps, ties included
  float hz = 0;
  float velocity = 1;
};

struct PatternTrack {
  size_t instrument = 0;
  std::vector<StepNote> notes;
};

struct Pattern {
  std::string name;
  int steps = 0;
  std::vector<PatternTrack> tracks;
};

struct Song {
  float bpm = 120;
  int stepsPerBeat = 4;
  float swing = 0;  // odd steps are late by this part of a step
  bool loop = true;
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<size_t> order;  // indices into patterns

  double stepSeconds() const { return 60.0 / (double(bpm) * stepsPerBeat); }
  int totalSteps() const;
  // Frames of one pass through the order; a looping clip has exactly this many.
  int64_t loopFrames(int sampleRate) const;
};

Song parseSong(const Reader& root);

// Frames the rendered song holds: loopFrames() when it loops, else up to its last tail.
int64_t songFrames(const Song& song, int sampleRate);

// Mixes a song a piece at a time, so a long track never needs its whole mix in memory: any piece
// holds exactly the samples the whole mix holds there. It keeps the distinct notes it rendered (dry:
// their echoes are made as they are added) up to `keptBytes`; one that went is rendered again.
class SongMixer {
 public:
  // The distinct notes of a track come to 6-16 MiB.
  static constexpr size_t kKeptBytes = size_t(2) << 20;

  // `song` outlives the mixer.
  SongMixer(const Song& song, int sampleRate, uint32_t seed, size_t keptBytes = kKeptBytes);
  ~SongMixer();
  SongMixer(const SongMixer&) = delete;
  SongMixer& operator=(const SongMixer&) = delete;

  // Frames of the finished mix: loopFrames() when it loops, else up to its last tail.
  int64_t frames() const;
  // Frames [at, at + count) into `out` (interleaved stereo), a looping song already folded.
  // Throws std::out_of_range for a piece outside [0, frames()).
  void mix(int64_t at, float* out, size_t count);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The whole song at once into interleaved stereo floats; a looping song is folded to loopFrames().
std::vector<float> renderSong(const Song& song, int sampleRate, uint32_t seed);

}  // namespace eng::synth
