#include "engine/core/accessibility.h"

#include "engine/core/engine.h"
#include "engine/core/prefs.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool Accessibility::reduceFlashing() {
  Engine* e = Engine::currentOrNull();
  return e && e->prefs().getInt(kReduceFlashingKey, 0) != 0;
}

float Accessibility::hudTextScale() {
  Engine* e = Engine::currentOrNull();
  const float s = e ? e->prefs().getFloat(kHudTextScaleKey, 1.0f) : 1.0f;
  return std::isfinite(s) ? std::clamp(s, kMinHudTextScale, kMaxHudTextScale) : 1.0f;
}

void Accessibility::setReduceFlashing(bool on) {
  if (Engine* e = Engine::currentOrNull()) e->prefs().setInt(kReduceFlashingKey, on ? 1 : 0);
}

void Accessibility::setHudTextScale(float scale) {
  if (!std::isfinite(scale)) scale = 1.0f;
  if (Engine* e = Engine::currentOrNull())
    e->prefs().setFloat(kHudTextScaleKey, std::clamp(scale, kMinHudTextScale, kMaxHudTextScale));
}

Color Accessibility::flashColor(Color flash, Color normal) {
  if (!reduceFlashing()) return flash;
  return Color::lerp(normal, flash, kSoftenedFlash);
}

float Accessibility::flashAlpha(float alpha) { return reduceFlashing() ? alpha * kSoftenedFlash : alpha; }

bool Accessibility::blinkMayHide() { return !reduceFlashing(); }

float Accessibility::flashInterval(float seconds) {
  return reduceFlashing() ? std::max(seconds, kCalmFlashInterval) : seconds;
}

}  // namespace eng
