/*
 * Reads two comfort settings from the preferences and softens flashes, tints and blinks by them.
 * The getters and flash helpers go through one cached copy, which is refreshed when the store's
 * version differs; the setters write to the store and leave the cache alone.
 */
#include "engine/core/accessibility.h"

#include "engine/core/engine.h"
#include "engine/core/prefs.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Every text and flash asks these each frame; they are read again only once the save changed.
struct AccessibilityPrefs {
  std::uint64_t version = 0;  // PrefStore::version() they were read at; 0: never
  bool reduceFlashing = false;
  float hudTextScale = 1.0f;
};

const AccessibilityPrefs& accessibilityPrefs() {
  static AccessibilityPrefs cached;
  static const AccessibilityPrefs none;
  Engine* e = Engine::currentOrNull();
  // Without an engine the untouched defaults are returned, not values cached earlier.
  if (!e) return none;
  const PrefStore& prefs = e->prefs();
  if (cached.version != prefs.version()) {
    cached.version = prefs.version();
    cached.reduceFlashing = prefs.getInt(Accessibility::kReduceFlashingKey, 0) != 0;
    const float s = prefs.getFloat(Accessibility::kHudTextScaleKey, 1.0f);
    // The finite test comes first because std::clamp would let NaN through; infinity also reads as
    // 1, not 2.
    cached.hudTextScale =
        std::isfinite(s) ? std::clamp(s, Accessibility::kMinHudTextScale, Accessibility::kMaxHudTextScale) : 1.0f;
  }
  return cached;
}
}  // namespace

bool Accessibility::reduceFlashing() { return accessibilityPrefs().reduceFlashing; }

float Accessibility::hudTextScale() { return accessibilityPrefs().hudTextScale; }

void Accessibility::setReduceFlashing(bool on) {
  if (Engine* e = Engine::currentOrNull()) e->prefs().setInt(kReduceFlashingKey, on ? 1 : 0);
}

// Clamps before storing, so 3 is saved as 2 and NaN as 1. Without an engine nothing is saved.
void Accessibility::setHudTextScale(float scale) {
  if (!std::isfinite(scale)) scale = 1.0f;
  if (Engine* e = Engine::currentOrNull())
    e->prefs().setFloat(kHudTextScaleKey, std::clamp(scale, kMinHudTextScale, kMaxHudTextScale));
}

Color Accessibility::flashColor(Color flash, Color normal) {
  if (!reduceFlashing()) return flash;
  return Color::lerp(normal, flash, kSoftenedFlash);
}

// When reduced, an alpha of 0.5 becomes 0.15.
float Accessibility::flashAlpha(float alpha) { return reduceFlashing() ? alpha * kSoftenedFlash : alpha; }

bool Accessibility::blinkMayHide() { return !reduceFlashing(); }

float Accessibility::flashInterval(float seconds) {
  // When reduced, 0.1 s is raised to a third of a second, while 0.5 s stays.
  return reduceFlashing() ? std::max(seconds, kCalmFlashInterval) : seconds;
}

}  // namespace eng
