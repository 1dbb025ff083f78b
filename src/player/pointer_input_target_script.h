#pragma once
// PointerInputTargetScript: the object the ship follows in pointer mode, kept a
// little to the right of the finger (or of the mouse while its left button is
// held) so the finger never hides the ship.
//
// It sits beside the ship under the camera's rig, so its local position is
// camera-relative like the ship's. The ship snaps it onto itself and switches
// its follow on and off; this turns the held pointer into the target's place.
// The screen's right corners hold the level's buttons: a touch there is theirs.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace starlane {

class PlayerScript;

class PointerInputTargetScript : public eng::Component {
  STARLANE_COMPONENT(PointerInputTargetScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  bool isActive = false;  // written by the ship: the target may follow the finger
  bool moved = false;     // the target moved in this frame's touch
  float pointerOffset = 0.25f;  // the desktop is never a tablet (0.15 there)
  eng::Vec2 screenLimitsMin{-1.9f, -0.78f};
  eng::Vec2 screenLimitsMax{1.0f, 0.84f};
  bool isPaused = false;
  eng::Vec3 hitRelativePos{0.5f, 0.5f, 0};
  eng::Vec3 hitRelativePosPrevious{0.5f, 0.5f, 0};
  eng::Ref<eng::SceneObject> helpPopup;  // optional, hidden once the target moves
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;

  // Puts the target at its start place for a new level.
  virtual void Restart();
  // The x limits follow the view's edges; all four keep the whole ship in
  // sight and below the HUD.
  void AdjustPosition();

  void OnPauseGame();
  void OnResumeGame();
  void InvokeResume();

  // A touch at this pixel belongs to the corner buttons, not to the ship.
  static bool InButtonCorner(eng::Vec2 pixel, int screenWidth, int screenHeight);

 private:
  void clampAndPlace();
  eng::Camera* cam_ = nullptr;
  eng::Ref<PlayerScript> player_;
  // The scene's y limits, which the view and the HUD may only narrow.
  bool sceneLimitsKnown_ = false;
  float sceneMinY_ = 0, sceneMaxY_ = 0;
  float fittedHudShare_ = 0;
};

}  // namespace starlane
