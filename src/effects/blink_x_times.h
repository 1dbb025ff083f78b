#pragma once
// BlinkXTimes: blinks its object's renderer a fixed number of times.
//
// Each "Blink" counts one; until the count reaches numberOfTimesToBlink the
// renderer toggles and the next "Blink" is due intervalInSeconds later, then
// the renderer is switched off. With the default 10 it toggles 9 times and
// ends hidden. Blinks are deferred calls, so starting again while a blink runs
// resets the count and leaves both chains toggling.

#include "engine/core/component.h"

namespace starlane {

class BlinkXTimes : public eng::Component {
  STARLANE_COMPONENT(BlinkXTimes, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  float intervalInSeconds = 0;
  int numberOfTimesToBlink = 10;
  int numberOfTimesBlinked = 0;

  static void declareFields(eng::FieldList& f);

  // Shows the renderer and blinks from the next routine pass on.
  void StartBlinking();
  // Shows the renderer and starts blinking after that many seconds.
  void ShowThenBlink(float howManySecondsToShowBeforeBlinking);
  void Blink();
};

}  // namespace starlane
