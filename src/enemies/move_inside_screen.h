#pragma once
// MoveInsideScreen: moves its object by `speed` every physics step from
// creation (no activation, no bouncing; the bounds fields are kept for scenes
// that set them).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
}

namespace starlane {

class MoveInsideScreen : public eng::Component {
  STARLANE_COMPONENT(MoveInsideScreen, eng::Component)
 public:
  eng::Vec3 speed;  // world units per physics step
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  eng::Vec3 TopLeftScreenBound;
  eng::Vec3 BottomRightScreenBound;
  eng::Ref<eng::Camera> cam;

  static void declareFields(eng::FieldList& f);

  void onPhysicsStep() override;
};

}  // namespace starlane
