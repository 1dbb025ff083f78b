/*
 * Runs a chain of deferred Blink calls, each scheduling the next until the count is reached. Both
 * ways to start show the renderer and zero the count first. Without a renderer the chain still
 * counts to its end.
 */
#include "effects/blink_x_times.h"

#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace starlane {

STARLANE_MESSAGES(BlinkXTimes, STARLANE_MSG(StartBlinking), STARLANE_MSG(ShowThenBlink), STARLANE_MSG(Blink))

void BlinkXTimes::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("intervalInSeconds", &BlinkXTimes::intervalInSeconds)
      .add("numberOfTimesToBlink", &BlinkXTimes::numberOfTimesToBlink);
}

void BlinkXTimes::StartBlinking() { ShowThenBlink(0); }

void BlinkXTimes::ShowThenBlink(float howManySecondsToShowBeforeBlinking) {
  if (auto* r = getComponent<eng::Renderer>()) r->setEnabled(true);
  numberOfTimesBlinked = 0;
  invoke("Blink", howManySecondsToShowBeforeBlinking);
}

void BlinkXTimes::Blink() {
  auto* r = getComponent<eng::Renderer>();
  ++numberOfTimesBlinked;
  // Counted before toggling, so a limit of 3 toggles twice, which leaves the renderer shown; the
  // explicit switch-off makes odd and even limits both end hidden.
  if (numberOfTimesBlinked >= numberOfTimesToBlink) {
    if (r) r->setEnabled(false);
    return;
  }
  // With reduced flashing the object stays shown until the blinking ends.
  if (r && eng::Accessibility::blinkMayHide()) r->setEnabled(!r->enabled());
  invoke("Blink", intervalInSeconds);
}

}  // namespace starlane
