/*
 * Turns presses and keys into click calls on one receiver. A press is offered first to the button
 * handler, then to the container plane; if neither has it, the down state shows and
 * InvokeClickHandler is scheduled, so the click comes from the press and not from the release.
 * Keys enter through HandleKeyDownFromNonTouch and skip the delay. Clicks, pre-clicks and focus
 * moves go to mButtonHandler when it is set, otherwise to mController, and are dropped when there
 * is neither.
 */
#include "ui/generic_button.h"

#include "ads/ads_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "ui/i_button_handler.h"
#include "ui/pass_through_plane.h"
#include "ui/screen_controller.h"
#include "ui/util.h"

namespace starlane {

// The methods that invoke and cancelInvoke find by name: renaming one means changing the strings
// used below too.
STARLANE_MESSAGES(GenericButton, STARLANE_MSG(InvokeClickHandler), STARLANE_MSG(HideDownState))

namespace {
// Does nothing for an empty reference, so a button may lack the highlight or down state child.
void setShown(const eng::Ref<eng::SceneObject>& o, bool shown) {
  if (eng::SceneObject* obj = o.get()) obj->setActive(shown);
}
}  // namespace

void GenericButton::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("mController", &GenericButton::mController)
      .add("mButtonHandler", &GenericButton::mButtonHandler)
      .add("mLabel", &GenericButton::mLabel)
      .add("mContainerPlane", &GenericButton::mContainerPlane)
      .add("isEnabled", &GenericButton::isEnabled)
      .add("tabbingLeft", &GenericButton::tabbingLeft)
      .add("tabbingRight", &GenericButton::tabbingRight)
      .add("tabbingUp", &GenericButton::tabbingUp)
      .add("tabbingDown", &GenericButton::tabbingDown);
}

void GenericButton::onCreate() {
  highlighter = object().findChild("Highlighter");
  downStateLayer = object().findChild("DownState");
  setShown(highlighter, false);
  setShown(downStateLayer, false);
}

void GenericButton::onStart() {
  // Taken once: later pointer positions are all given this depth, so the distance between two of
  // them is measured within the button's plane.
  mHitPlaneZ = transform().position().z;
  // An empty mLabel leaves the text as the scene wrote it.
  if (eng::SceneObject* label = object().findChild("Text"))
    if (auto* text = label->getComponent<eng::TextMesh>(); text && !mLabel.empty()) text->text = mLabel;
  // A dialog's buttons report to the dialog they sit in, the rest to the scene's screen.
  if (!mController && object().parent()) mController = object().parent()->getComponentInParent<ScreenController>();
  // The last resort is the object named ScreenController; a controller set in the scene, or found
  // among the parents, wins over it.
  if (!mController)
    if (eng::SceneObject* screen = eng::World::find("ScreenController"))
      mController = screen->getComponent<ScreenController>();
}

void GenericButton::Highlight() { setShown(highlighter, true); }
void GenericButton::Unhighlight() { setShown(highlighter, false); }
void GenericButton::ShowDownState() { setShown(downStateLayer, true); }
void GenericButton::HideDownState() { setShown(downStateLayer, false); }

void GenericButton::Enable(bool shouldEnable) {
  isEnabled = shouldEnable;
  if (eng::SceneObject* disabled = object().findChild("DisabledState")) disabled->setActive(!shouldEnable);
}

void GenericButton::SetText(const std::string& text) {
  // Kept as well as shown, since onStart writes mLabel into the text and would otherwise put the
  // old label back over one set earlier.
  mLabel = text;
  if (eng::SceneObject* label = object().findChild("Text"))
    if (auto* mesh = label->getComponent<eng::TextMesh>()) mesh->text = text;
}

eng::Vec3 GenericButton::pointerHitPoint() const {
  eng::Camera* cam = Util::CameraFor(object());
  // Without a camera each point is the origin, so the distances taken between two points come out
  // as 0.
  if (!cam) return {};
  eng::Vec3 p = cam->screenToWorldPoint(eng::Input::mousePosition());
  p.z = mHitPlaneZ;
  return p;
}

void GenericButton::onPointerDown() {
  if (isMouseDown || AdsController::isAdVisible) return;  // the press was meant for the ad
  mIsClicked = false;
  isMouseDown = true;
  mClickWorldPosition = pointerHitPoint();
  mClickScreenPosition = eng::Input::mousePosition().xy();
  mDragMaxDistance = 0;
  mMouseDownTime = eng::Time::time();
  // The press data above is filled in before the handler is asked, so the handler can read it. If
  // it takes the press, the flag stays set until the release, which is then swallowed too.
  pressTakenByHandler_ = mButtonHandler && mButtonHandler->HandleButtonDown(this);
  if (pressTakenByHandler_) {
    isMouseDown = false;
    return;
  }
  // On a plane the press may become a drag, so no down state is shown and no click is scheduled
  // here.
  if (mContainerPlane) {
    mContainerPlane->MouseDownFromButton();
    return;
  }
  ShowDownState();
  if (eng::Time::timeScale() == 0) {
    InvokeClickHandler();
  } else {
    // A pending click is replaced, not doubled: presses at 0 s and 0.04 s, with a release between
    // them, give one click at 0.09 s.
    cancelInvoke("InvokeClickHandler");
    invoke("InvokeClickHandler", 0.05f);
  }
}

void GenericButton::InvokeClickHandler() {
  isMouseDown = false;
  Util::isTouchDetected = true;
  // The verdict is only recorded in mIsClicked; the delivery below does not depend on it. With a
  // container plane, recording it is all that happens to the click here.
  mIsClicked = IsValidClick();
  if (!mContainerPlane) DeliverClick();
  // Game time may stand still; the down state must not stay up then.
  if (eng::Time::timeScale() == 0)
    HideDownState();
  else
    invoke("HideDownState", 0.1f);
}

void GenericButton::onPointerDrag() {
  // Keeps the farthest distance reached, so a drag that comes back to its start still counts as a
  // long one.
  mDragMaxDistance = std::max(mDragMaxDistance, (pointerHitPoint() - mClickWorldPosition).length());
  if (mContainerPlane) mContainerPlane->MouseDragFromButton();
}

bool GenericButton::IsValidClick() {
  const float d = (pointerHitPoint() - mClickWorldPosition).length();
  const float t = eng::Time::time() - mMouseDownTime;
  // A quick, still press passes in world units. Otherwise the pixel test below gives a second
  // chance: a press held for 2 s that ends 10 pixels away fails here on time but passes there.
  if (d < 0.5f && t < 0.5f && mDragMaxDistance < 50) return true;
  const float px = (eng::Input::mousePosition().xy() - mClickScreenPosition).length();
  return px < 20 && t < 3;
}

void GenericButton::HandleKeyDownFromNonTouch() {
  // The plane is let go before the click goes out, because the receiver may change the scene or
  // the dialog.
  if (mContainerPlane) mContainerPlane->MouseUpFromButton();
  DeliverClick();
}

void GenericButton::DeliverClick() {
  if (mButtonHandler)
    mButtonHandler->HandleButtonClick(this);
  else if (mController)
    mController->HandleButtonClick(this);
}

void GenericButton::DeliverPreClick() {
  if (mButtonHandler)
    mButtonHandler->HandleButtonPreClick(this);
  else if (mController)
    mController->HandleButtonPreClick(this);
}

bool GenericButton::AskTabbing(bool (IButtonHandler::*handler)(GenericButton*),
                               bool (ScreenController::*screen)(GenericButton*)) {
  // A handler's answer is final: when it says false, the screen is not asked. With no receiver at
  // all the answer is false.
  if (mButtonHandler) return (mButtonHandler.get()->*handler)(this);
  return mController && (mController.get()->*screen)(this);
}

bool GenericButton::HandleTabbingLeft() {
  return AskTabbing(&IButtonHandler::HandleTabbingLeft, &ScreenController::HandleTabbingLeft);
}
bool GenericButton::HandleTabbingRight() {
  return AskTabbing(&IButtonHandler::HandleTabbingRight, &ScreenController::HandleTabbingRight);
}
bool GenericButton::HandleTabbingUp() {
  return AskTabbing(&IButtonHandler::HandleTabbingUp, &ScreenController::HandleTabbingUp);
}
bool GenericButton::HandleTabbingDown() {
  return AskTabbing(&IButtonHandler::HandleTabbingDown, &ScreenController::HandleTabbingDown);
}

bool GenericButton::ReleaseTakenByHandler() {
  // Read and cleared in one step, so the flag answers for a single press.
  const bool taken = pressTakenByHandler_;
  pressTakenByHandler_ = false;
  return taken;
}

// A click already scheduled by the press is left to run, which is how a tap shorter than the delay
// still counts.
void GenericButton::onPointerUp() {
  isMouseDown = false;
  if (ReleaseTakenByHandler()) return;
  if (mContainerPlane) mContainerPlane->MouseUpFromButton();
  HideDownState();
}

void GenericButton::onPointerExit() {
  isMouseDown = false;
  HideDownState();
}

}  // namespace starlane
