#pragma once
// Pointer presses on colliders: the mouse (or a finger standing in for it)
// pressed on an object's collider calls onPointerDown on the object's
// components, onPointerDrag every frame while held, onPointerUp on release
// (on the object that was pressed, wherever the pointer is then), and
// onPointerExit when the pointer leaves the collider it was over.
//
// Picking goes through the cameras from the top one (highest depth) down;
// in a camera's view the nearest collider on a layer the camera sees wins,
// so a button on a scrolling plane takes the press from the plane.

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace eng {

class Collider2D;

class PointerPicking : public EngineSystem {
 public:
  void beginFrame(float unscaledDt) override;
  // The collider under a screen point in pixels from the bottom-left, or null.
  static Collider2D* pick(Vec2 screenPixels);

 private:
  Ref<Collider2D> pressed_;
  Ref<Collider2D> over_;
};

PointerPicking& installPointerPicking(Engine& engine);

}  // namespace eng
