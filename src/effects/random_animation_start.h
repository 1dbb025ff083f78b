#pragma once
// RandomAnimationStart: runs its animator very fast for a tenth of a second
// before the first frame, so copies of one animation run out of step.

#include "engine/core/component.h"

namespace starlane {

class RandomAnimationStart : public eng::Component {
  STARLANE_COMPONENT(RandomAnimationStart, eng::Component)
 public:
  static constexpr int kMaxSpeed = 2000;  // exclusive
  static constexpr float kSeconds = 0.1f;

  void onStart() override;

 private:
  eng::Routine Scramble();
};

}  // namespace starlane
