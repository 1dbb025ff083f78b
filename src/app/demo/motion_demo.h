#pragma once
// The motion demo scene (MotionDemo): a sprite that runs round a closed path while it pulses.

#include "engine/core/component.h"
#include "engine/motion/tween.h"

namespace eng {
class ComponentRegistry;
}

namespace starlane {

// Advances the PathDriver on its object at `speed`, and breathes its scale between the scale it
// starts with and `pulseScale` times that, there and back every `pulseSeconds`.
class MotionDemoRunner : public eng::Component {
  STARLANE_COMPONENT(MotionDemoRunner, eng::Component)
 public:
  float speed = 0.8f;  // world units per second along the path
  float pulseScale = 1.5f;
  float pulseSeconds = 0.6f;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;

 private:
  eng::TweenHandle pulse_;
};

void registerMotionDemoComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
