#include "effects/rotation_script.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace starlane {

void RotationScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("rotate", &RotationScript::rotate)
      .add("speed", &RotationScript::speed)
      .add("shouldRandomizeStartingRotation", &RotationScript::shouldRandomizeStartingRotation);
}

void RotationScript::onStart() {
  if (!shouldRandomizeStartingRotation) return;
  eng::Vec3 e = transform().localEulerAngles();
  e.z = static_cast<float>(eng::Random::range(0, 360));
  transform().setLocalEulerAngles(e);
}

void RotationScript::onUpdate() {
  // Per frame, but not while the game is paused: props would spin on a frozen screen.
  if (!rotate || eng::Time::deltaTime() <= 0) return;
  transform().setLocalEulerAngles(transform().localEulerAngles() + speed);
}

}  // namespace starlane
