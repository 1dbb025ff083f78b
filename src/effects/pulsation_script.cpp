/*
 * Keeps a scale cycle going with a coroutine and a tween completion. WaitThenGrow waits, then
 * starts the grow; its completion reaches ScaleSecond, which starts the shrink and another
 * WaitThenGrow.
 */
#include "effects/pulsation_script.h"

#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"

namespace starlane {

// The tween names its completion by string, so ScaleSecond must stay listed here under that name.
STARLANE_MESSAGES(PulsationScript, STARLANE_MSG(ScaleSecond))

void PulsationScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &PulsationScript::speed)
      .add("delayTime", &PulsationScript::delayTime)
      .add("targetScale", &PulsationScript::targetScale);
}

void PulsationScript::onStart() {
  originalScale = transform().localScale();
  startRoutine(WaitThenGrow());
}

eng::Routine PulsationScript::WaitThenGrow() {
  co_await eng::waitSeconds(delayTime);
  eng::Tween::scaleToXY(&object(), targetScale.xy(), speed).onComplete("ScaleSecond");
}

void PulsationScript::ScaleSecond() {
  eng::Tween::scaleToXY(&object(), originalScale.xy(), speed);
  startRoutine(WaitThenGrow());
}

}  // namespace starlane
