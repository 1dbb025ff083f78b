#pragma once
// ScreenBounds: the world corners of the main camera's view (inside any bars).
//
// The camera scrolls every frame, so everything that needs the visible area
// reads it here instead of computing it. The corners are refreshed before the
// first frame and after every frame, after the camera has scrolled; a reader
// sees the rectangle of the previous frame's end.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class ScreenBounds : public eng::Component {
  STARLANE_COMPONENT(ScreenBounds, eng::Component)
 public:
  // Last in the late pass, so the camera scroll of this frame is included.
  static constexpr int kExecutionOrder = 10000;

  // x of the top-left is the left edge, its y the top; x of the bottom-right
  // is the right edge, its y the bottom. All zero until one has run.
  static inline eng::Vec3 topLeftPosition;
  static inline eng::Vec3 bottomRightPosition;

  // The share of the view's height, from its top, that the HUD covers (0 to
  // 1). The level's HUD writes it after each layout; what must stay in sight
  // (the ship, a boss's health bar) keeps below it. 0 with no HUD.
  static inline float hudShare = 0;
  // The world y of the HUD's bottom edge: the top of the room left to play in.
  static float playAreaTop() { return topLeftPosition.y - hudShare * (topLeftPosition.y - bottomRightPosition.y); }

  eng::Vec3 localTopLeftPosition;
  eng::Vec3 localBottomRightPosition;

  void onStart() override { refresh(); }
  void onLateUpdate() override { refresh(); }

 private:
  void refresh();
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
