#pragma once
// The player's comfort settings, kept in the save and read wherever the game flashes, blinks,
// tints the whole screen or sizes the text of its display:
//   "reduceFlashing"  int, 0 or 1 (default 0): hit flashes and tints come back most of the way
//                     to the normal colour, blinking objects stay shown
//   "hudTextScale"    float, 1 to 2 (default 1): how much larger the HUD's texts are drawn
// With no engine running the defaults apply.

#include "engine/core/math.h"

namespace eng {

class Accessibility {
 public:
  static constexpr const char* kReduceFlashingKey = "reduceFlashing";
  static constexpr const char* kHudTextScaleKey = "hudTextScale";
  static constexpr float kMinHudTextScale = 1.0f;
  static constexpr float kMaxHudTextScale = 2.0f;
  // How much of a flash or tint is left with reduced flashing.
  static constexpr float kSoftenedFlash = 0.3f;

  static bool reduceFlashing();
  static float hudTextScale();  // a stored value out of range reads clamped
  static void setReduceFlashing(bool on);
  static void setHudTextScale(float scale);

  // The colour a flash shows over `normal`: the flash itself, or mostly `normal` when reduced.
  static Color flashColor(Color flash, Color normal);
  // The strength of a screen-wide tint or flash of alpha `alpha`.
  static float flashAlpha(float alpha);
  // Whether a blink may hide its object now (never with reduced flashing).
  static bool blinkMayHide();
  // The time between flashes that repeat (a chain of explosions): with reduced flashing at least
  // kCalmFlashInterval, so no more than three light up in a second.
  static float flashInterval(float seconds);
  static constexpr float kCalmFlashInterval = 1.0f / 3;
};

}  // namespace eng
