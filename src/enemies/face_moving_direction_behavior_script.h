#pragma once
// FaceMovingDirectionBehaviorScript: turns its object each frame so that its
// local x axis points the way it moved since the last frame; an object that
// stands still keeps its angle. It runs from creation, with no activation,
// so it follows whatever moves the object (a path, a tween, a parent).

#include "enemies/behavior_script.h"
#include "engine/core/math.h"

namespace starlane {

class FaceMovingDirectionBehaviorScript : public BehaviorScript {
  STARLANE_COMPONENT(FaceMovingDirectionBehaviorScript, BehaviorScript)
 public:
  // Moves shorter than this (world units per frame) are jitter, not a heading.
  static constexpr float kMinMove = 1e-5f;

  eng::Vec3 previousPosition;
  eng::Vec3 originalPosition;

  void onCreate() override;
  void onUpdate() override;
};

}  // namespace starlane
