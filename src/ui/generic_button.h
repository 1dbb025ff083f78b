#pragma once
// GenericButton: a clickable sprite with a collider, reporting to its screen.
//
// A press shows the "DownState" child and delivers the click 0.05 s later (at
// once while the game clock is stopped, since deferred calls would not run),
// so a tap shorter than that still clicks. Keys, pad and remote reach it
// through the ButtonController, which shows the "Highlighter" child while it
// has the focus. A button lying on a draggable plane hands its pointer events
// to the plane instead, so a drag that starts on it scrolls the plane.
// A button with an mButtonHandler reports to that component instead of its
// screen (the focus still follows the screen's dialog rule).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class IButtonHandler;
class PassThroughPlane;
class ScreenController;

class GenericButton : public eng::Component {
  STARLANE_COMPONENT(GenericButton, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<ScreenController> mController;
  // Set in the scene: this component, not the screen, hears the button.
  eng::Ref<IButtonHandler> mButtonHandler;
  std::string mLabel;
  eng::Vec3 mClickWorldPosition;
  eng::Vec2 mClickScreenPosition;
  float mHitPlaneZ = 0;  // the button's plane faces the camera at this depth
  bool mIsClicked = false;
  eng::Ref<PassThroughPlane> mContainerPlane;
  float mMouseDownTime = 0;
  float mDragMaxDistance = 0;
  bool isEnabled = true;
  eng::Ref<eng::SceneObject> highlighter;
  eng::Ref<eng::SceneObject> downStateLayer;
  std::vector<eng::Ref<GenericButton>> tabbingLeft, tabbingRight, tabbingUp, tabbingDown;
  bool isMouseDown = false;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onCreate() override;
  virtual void Highlight();
  virtual void Unhighlight();
  void onPointerDown() override;
  void onPointerDrag() override;
  virtual bool IsValidClick();
  virtual void HandleKeyDownFromNonTouch();
  virtual bool HandleTabbingLeft();
  virtual bool HandleTabbingRight();
  virtual bool HandleTabbingUp();
  virtual bool HandleTabbingDown();
  void onPointerUp() override;
  void onPointerExit() override;

  void SetText(const std::string& text);
  void ShowDownState();
  void HideDownState();
  void Enable(bool shouldEnable);
  bool IsEnabled() const { return isEnabled; }
  void InvokeClickHandler();

 protected:
  // Where the pointer meets the button's plane, through the camera that draws it.
  eng::Vec3 pointerHitPoint() const;
  // To the button handler when one is set, else to the screen.
  void DeliverClick();
  void DeliverPreClick();
  // True (once) for the release of a press the button handler took: the
  // release then does nothing either.
  bool ReleaseTakenByHandler();
  // A focus move asked of the handler when one is set, else of the screen.
  bool AskTabbing(bool (IButtonHandler::*handler)(GenericButton*), bool (ScreenController::*screen)(GenericButton*));

 private:
  bool pressTakenByHandler_ = false;
};

}  // namespace starlane
