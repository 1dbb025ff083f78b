#pragma once
// RotationScript: spins its object by a fixed number of degrees every frame.
//
// Speeds are per frame, as the content is tuned for 60 frames a second; a
// paused game (time scale 0) holds the spin. A random start angle keeps
// copies of one spinning prop out of step.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class RotationScript : public eng::Component {
  STARLANE_COMPONENT(RotationScript, eng::Component)
 public:
  bool rotate = false;
  eng::Vec3 speed;  // degrees per frame about x, y, z
  bool shouldRandomizeStartingRotation = false;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
};

}  // namespace starlane
