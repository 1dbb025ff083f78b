#pragma once
// ScrollingPlane: a vertical list the pointer drags and flicks.
//
// A flick coasts on, slowing each frame, and springs back when it would leave
// the list's top or bottom. The bottom is reached when the plane's lower edge
// (its origin less half its collider) is level with the bottom bar, so a list
// hanging below its origin has a collider twice its own height. The grid's position is remembered between visits
// (a stored 0 means none) and restored with a short ease.

#include "engine/core/ref.h"
#include "ui/pass_through_plane.h"

namespace eng {
class SceneObject;
}

namespace starlane {

class ScrollingPlane : public PassThroughPlane {
  STARLANE_COMPONENT(ScrollingPlane, PassThroughPlane)
 public:
  static constexpr float kDecay = 0.89f;
  static constexpr float kStopSpeed = 0.00001f;
  static constexpr float kSpring = 20;  // frames to close the gap, roughly
  static constexpr float kRestoreSeconds = 0.5f;
  static constexpr float kShowSeconds = 0.25f;  // easing a focused row into view

  eng::Ref<eng::SceneObject> bottomBar;  // optional: where the list's bottom may rise to
  float mousePosDiff = 0;                 // world units a frame while coasting
  eng::Vec3 v3TopPos, v3StartPos, v3LastPos, v3Delta;
  float fStartTime = 0;
  bool bTranslating = false;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // The resting top is where the plane stands now (the grid layout has just
  // put it there); a stored position is eased back to.
  void AdjustPositions();

  // Eases the plane, inside its range, until the band from `low` to `high`
  // (world y, on the plane) lies between the plane's top and the bottom bar:
  // the keys' focus never sits under a bar.
  void ScrollToShow(float low, float high);
  // The highest the plane goes: its lower edge level with the bottom bar.
  float LowestTopY() const;

  // The per-frame speed of a drag from `startY` at `startTime` released at
  // `endY` at `endTime`, for frames of `frameSeconds`. A release with no time
  // elapsed (a tap, or press and release in one frame) gives no speed.
  static float ReleaseSpeed(float startY, float startTime, float endY, float endTime, float frameSeconds);

 private:
  float height() const;

  bool pressed_ = false;
  bool adjusted_ = false;  // a screen laid the plane out before its first frame
};

}  // namespace starlane
