/*
 * Adds a random offset to the local Euler angles in onStart, drawn separately for each axis.
 */
#include "effects/randomize_start_rotation.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace starlane {

void RandomizeStartRotation::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("minRange", &RandomizeStartRotation::minRange).add("maxRange", &RandomizeStartRotation::maxRange);
}

void RandomizeStartRotation::onStart() {
  eng::Vec3 e = transform().localEulerAngles();
  // Added to the existing angle, not replacing it: 90 with a range of -10 to 10 ends between 80
  // and 100.
  e.x += eng::Random::range(minRange.x, maxRange.x);
  e.y += eng::Random::range(minRange.y, maxRange.y);
  e.z += eng::Random::range(minRange.z, maxRange.z);
  transform().setLocalEulerAngles(e);
}

}  // namespace starlane
