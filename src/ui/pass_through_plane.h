#pragma once
// PassThroughPlane: the base of draggable planes (scrolling and swiping lists).
//
// Buttons lying on a plane forward their pointer events here, so a drag that
// begins on a button moves the plane instead of clicking the button.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class PassThroughPlane : public eng::Component {
  STARLANE_COMPONENT(PassThroughPlane, eng::Component)
 public:
  float planeZ = 0;  // the plane faces the camera through the object's position

  void onStart() override;
  void onPointerDown() override {}
  void onPointerDrag() override {}
  void onPointerUp() override {}
  virtual void MouseUpFromButton() { onPointerUp(); }
  virtual void MouseDownFromButton() { onPointerDown(); }
  virtual void MouseDragFromButton() { onPointerDrag(); }
  // The pointer on the plane, through the main camera; zero without one.
  eng::Vec3 GetHitPoint() const;
};

}  // namespace starlane
