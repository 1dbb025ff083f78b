#pragma once
// Game-facing clock of the running engine.

#include <cstdint>

namespace eng {

class Time {
 public:
  static float time();               // game seconds since start
  static float deltaTime();          // this frame's game time (the fixed step inside physics steps)
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float step);
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static std::uint64_t frameCount();
  // Desktop displays run at 60 whatever is asked; the value is kept for callers that read it.
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static std::int64_t utcNowMs();
};

}  // namespace eng
