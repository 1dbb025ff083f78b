#pragma once
// SlowdownWhenShotBehavior: each shot of the ship that touches the enemy takes
// `speedToBeSubtracted` off its speed, down to a standstill. It listens
// whether or not it was activated.

#include "enemies/behavior_script.h"

namespace starlane {

class SlowdownWhenShotBehavior : public BehaviorScript {
  STARLANE_COMPONENT(SlowdownWhenShotBehavior, BehaviorScript)
 public:
  float speedToBeSubtracted = 0.1f;  // world units per second, per hit

  static void declareFields(eng::FieldList& f);

  void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace starlane
