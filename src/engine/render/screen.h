#pragma once
// The screen the game draws on, as the game reads it. Sizes are in pixels; positions start at the
// bottom-left corner. Nothing announces a resize: screens compare the size with the one they laid
// themselves out for, or compare sizeSerial().

#include "engine/core/math.h"

#include <cstdint>

namespace eng {

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  Rect safeArea;  // empty: the whole screen
  bool fullscreen = false;
  std::uint32_t sizeSerial = 0;  // bumped on every size change
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The part of the screen not covered by notches or rounded corners; on a desktop the whole screen.
  static Rect safeArea();
  static bool fullscreen();
  // Asks the platform to switch; headless runs only record it.
  static void setFullscreen(bool fullscreen);
  static std::uint32_t sizeSerial();
};

}  // namespace eng
