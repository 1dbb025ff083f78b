#pragma once
// Sound synthesis: every effect and music track of the game is a JSON definition rendered to PCM when
// it is loaded. docs/sound-format.md describes the format.

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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

// Takes `frames` interleaved stereo frames of a render; false stops it (a failed write).
using PcmSink = std::function<bool(const int16_t* samples, size_t frames)>;

// A definition read and checked but not yet rendered: its length is known without making a sample, so
// a clip can be loaded long before it is heard, or never rendered at all where nothing plays.
class Prepared {
 public:
  ~Prepared();
  Prepared(Prepared&&) noexcept;
  Prepared& operator=(Prepared&&) noexcept;

  int sampleRate() const;
  // Frames (samples per channel) that render() gives.
  int64_t frames() const;
  // Safe to call from any thread; every call gives the same samples. Runs out of memory as an empty
  // buffer with `error` set.
  PcmBuffer render(std::string* error = nullptr) const;
  // The same samples handed to `sink` in order, a piece at a time, so a long track never sits whole
  // in memory. False when the render failed (`error` says why, e.g. out of memory), the sink
  // returned false, or `stop` was set (looked at between pieces, from any thread).
  bool renderInPieces(const PcmSink& sink, std::string* error = nullptr,
                      const std::atomic<bool>* stop = nullptr) const;

  struct Parts;

 private:
  friend std::optional<Prepared> prepare(const nlohmann::json&, uint32_t, std::string*);
  explicit Prepared(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

// Reads and checks a definition; nothing comes back for a broken one, with `error` naming the field.
std::optional<Prepared> prepare(const nlohmann::json& definition, uint32_t seed, std::string* error);
// The same for a file, with the seed it names (or a fixed default).
std::optional<Prepared> prepareFile(const std::string& path, std::string* error);
// The same for a file's text already read; `path` only names it in errors.
std::optional<Prepared> prepareText(const std::string& text, const std::string& path, std::string* error);

// Renders a definition. The same definition and seed always give the same samples. A broken definition
// gives an empty buffer and, when `error` is set, a line naming the bad field.
PcmBuffer render(const nlohmann::json& definition, uint32_t seed, std::string* error);

// Reads and renders a definition file with the seed it names (or a fixed default). Nothing comes back
// for an unreadable or broken file; the error names the file and the field.
std::optional<PcmBuffer> renderFile(const std::string& path, std::string* error);

}  // namespace eng::synth
