#pragma once
// PulsationScript: grows its object to targetScale and back, over and over.
//
// Each grow waits delayTime seconds; the wait starts as soon as the shrink
// does, so with a delay shorter than the shrink the next grow cuts it short
// (the newest scale tween is in charge).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class PulsationScript : public eng::Component {
  STARLANE_COMPONENT(PulsationScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  float speed = 0;  // seconds for one grow or one shrink
  float delayTime = 2;
  eng::Vec3 originalScale{1, 1, 1};  // taken before the first frame
  eng::Vec3 targetScale{1, 1, 1};

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  // Completion of the grow: shrinks back and starts the next wait.
  void ScaleSecond();

 private:
  eng::Routine WaitThenGrow();
};

}  // namespace starlane
