#pragma once
// The shared random generator. Draw order matters for replays: the same seed
// and the same input give the same run.

#include <cstdint>
#include <random>

namespace eng {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) { reseed(seed); }
  void reseed(std::uint32_t seed) {
    engine_.seed(seed);
    seed_ = seed;
  }
  std::uint32_t seed() const { return seed_; }
  // Uniform in [0, 1], both ends included.
  float value() { return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0); }
  // Uniform in [min, max], both ends included.
  float range(float min, float max) { return min + (max - min) * value(); }
  // Uniform in [min, max), max excluded; min when the range is empty.
  int range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
  }

 private:
  std::mt19937 engine_;
  std::uint32_t seed_ = 1;
};

// Game-facing access to the running engine's generator.
class Random {
 public:
  static float value();
  static float range(float min, float max);
  static int range(int min, int max);
  static void initState(std::uint32_t seed);
};

}  // namespace eng
