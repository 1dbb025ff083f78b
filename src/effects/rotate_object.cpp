/*
 * Advances the local y angle every frame while rotate is set.
 */
#include "effects/rotate_object.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace starlane {

void RotateObject::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("rotate", &RotateObject::rotate);
}

void RotateObject::onStart() { rotate = true; }

void RotateObject::onUpdate() {
  if (!rotate) return;
  eng::Vec3 e = transform().localEulerAngles();
  // Scaling by frame time makes the speed independent of the frame rate; a full turn takes about
  // 51 seconds.
  e.y += kDegreesPerSecond * eng::Time::deltaTime();
  transform().setLocalEulerAngles(e);
}

}  // namespace starlane
