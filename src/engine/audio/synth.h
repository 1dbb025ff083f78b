#pragma once
// Sound synthesis: every effect and music track of the game is a JSON definition rendered to PCM when
// it is loaded. docs/sound-format.md describes the format.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::synth {

struct PcmBuffer {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // interleaved

  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  float seconds() const { return sampleRate > 0 ? float(double(frames()) / sampleRate) : 0.0f; }
};

// Renders a definition. The same definition and seed always give the same samples. A broken definition
// gives an empty buffer and, when `error` is set, a line naming the bad field.
PcmBuffer render(const nlohmann::json& definition, uint32_t seed, std::string* error);

// Reads and renders a definition file with the seed it names (or a fixed default). Nothing comes back
// for an unreadable or broken file; the error names the file and the field.
std::optional<PcmBuffer> renderFile(const std::string& path, std::string* error);

}  // namespace eng::synth
