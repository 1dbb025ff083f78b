#pragma once
// MoveInsideBounds: scrolls its object by `speed` every physics step from
// creation and wraps it round the box of a bounds object ("GameBgrBounds"
// unless set): one that leaves by the left edge comes back at the right, and
// the other way, once wholly outside, so drifting scenery loops seamlessly.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class BoxCollider2D;
}

namespace starlane {

class MoveInsideBounds : public eng::Component {
  STARLANE_COMPONENT(MoveInsideBounds, eng::Component)
 public:
  eng::Vec3 speed;  // world units per physics step
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  eng::Bounds rendererBounds;  // of its own renderer, before its first frame
  eng::Ref<eng::SceneObject> bounds;
  eng::Ref<eng::BoxCollider2D> boundsCollider;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onPhysicsStep() override;
};

}  // namespace starlane
