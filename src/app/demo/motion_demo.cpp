/*
 * Runs two motions side by side: a looping scale tween started once, and a step along the path on
 * each update.
 */
#include "app/demo/motion_demo.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/motion/path_driver.h"

namespace starlane {

using namespace eng;

void MotionDemoRunner::declareFields(FieldList& f) {
  f.add("speed", &MotionDemoRunner::speed)
      .add("pulseScale", &MotionDemoRunner::pulseScale)
      .add("pulseSeconds", &MotionDemoRunner::pulseSeconds);
}

void MotionDemoRunner::onStart() {
  const Vec3 s = transform().localScale();
  // The target comes from the scale at start: x of 2 with pulseScale 1.5 grows to 3, then returns.
  pulse_ = Tween::scaleToXY(&object(), {s.x * pulseScale, s.y * pulseScale}, pulseSeconds)
               .ease(Ease::InOutSine)
               .loop(LoopType::PingPong);
}

void MotionDemoRunner::onUpdate() {
  // Scaling by frame time keeps the speed steady: 0.8 over 0.02 s is 0.016.
  if (auto* driver = getComponent<PathDriver>()) driver->advance(speed * Time::deltaTime());
}

void registerMotionDemoComponents(ComponentRegistry& registry) { registry.add<MotionDemoRunner>(); }

}  // namespace starlane
