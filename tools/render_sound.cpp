// render_sound IN.json OUT.wav [--seed N]
// Renders a sound definition to a 16-bit WAV file so it can be listened to and measured
// (e.g. `sox OUT.wav -n stat`). Prints the length, peak and RMS level, and how long rendering took.

#include "engine/audio/synth.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Shifts the value out low byte first, as WAV fields require, whatever the host's byte order:
// 0x01020304 is written as 04 03 02 01.
void put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}

void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  out.write(b, 2);
}

bool writeWav(const std::string& path, const eng::synth::PcmBuffer& pcm) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, uint16_t(pcm.channels));
  put32(out, uint32_t(pcm.sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(out, uint32_t(pcm.sampleRate * pcm.channels * 2));
  put16(out, uint16_t(pcm.channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  // Little-endian machines only, which is every machine the game builds on.
  out.write(reinterpret_cast<const char*>(pcm.samples.data()), std::streamsize(dataBytes));
  return bool(out);
}

// Full scale (1.0) gives 0 dB and 0.5 about -6; silence gets a floor of -200 because log10(0) is
// minus infinity.
double toDb(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_sound IN.json OUT.wav [--seed N]\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  bool hasSeed = false;
  uint32_t seed = 0;
  for (int i = 3; i < argc; ++i) {
    // A trailing --seed with no value fails the bounds test and is reported as an unknown
    // argument.
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      hasSeed = true;
      seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "render_sound: unknown argument %s\n", argv[i]);
      return 2;
    }
  }

  std::string error;
  auto t0 = std::chrono::steady_clock::now();
  std::optional<eng::synth::PcmBuffer> pcm;
  if (hasSeed) {
    std::ifstream f(in);
    std::stringstream text;
    text << f.rdbuf();
    // The false turns parse exceptions off, so bad text comes back as a discarded value; an
    // unreadable file leaves empty text and ends there too.
    nlohmann::json def = nlohmann::json::parse(text.str(), nullptr, false);
    if (def.is_discarded()) {
      std::fprintf(stderr, "render_sound: %s: not valid JSON\n", in.c_str());
      return 1;
    }
    eng::synth::PcmBuffer p = eng::synth::render(def, seed, &error);
    // pcm stays empty on failure, so both branches share the check below.
    if (error.empty()) pcm = std::move(p);
    else error = in + ": " + error;
  } else {
    pcm = eng::synth::renderFile(in, &error);
  }
  // The time covers reading and parsing as well as synthesis, but not writing the WAV.
  auto t1 = std::chrono::steady_clock::now();
  if (!pcm) {
    std::fprintf(stderr, "render_sound: %s\n", error.c_str());
    return 1;
  }
  if (!writeWav(out, *pcm)) {
    std::fprintf(stderr, "render_sound: cannot write %s\n", out.c_str());
    return 1;
  }

  double peak = 0, sum = 0;
  for (int16_t s : pcm->samples) {
    // Dividing by 32768 maps the lowest sample, -32768, to exactly -1.0, so the peak cannot exceed
    // 0 dBFS.
    double v = s / 32768.0;
    peak = std::max(peak, std::fabs(v));
    sum += v * v;
  }
  // No samples would mean dividing by zero; 0 prints as -200 dBFS instead.
  double rms = pcm->samples.empty() ? 0 : std::sqrt(sum / double(pcm->samples.size()));
  std::printf("%s: %.3f s, peak %.1f dBFS, rms %.1f dBFS, rendered in %.1f ms\n", out.c_str(), pcm->seconds(),
              toDb(peak), toDb(rms), std::chrono::duration<double, std::milli>(t1 - t0).count());
  return 0;
}
