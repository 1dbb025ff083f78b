#pragma once
// GenericDialogController: the base of every dialog.
//
// A dialog is a screen placed beside the screen it serves. It comes into view
// by sliding in from its resting place or by popping up from scale zero in the
// centre of the view, and reports a click to another object by a message set
// in the scene. One dialog at a time counts as visible; while one is, keys
// reach only its own buttons. That record is cleared when the dialog goes
// (destroyed, or its scene unloaded), so the next screen's focus works.
//
// The pop and the slide run on real time: the game clock is often stopped
// while a dialog shows.

#include "engine/core/class_state.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "ui/screen_controller.h"

#include <string>

namespace eng {
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

// The message a dialog sends when one of its buttons is clicked.
struct DialogClosedTouchFunction {
  std::string functionName = "DialogClosed";
  std::string targetTag;
  float functionParameter = 0;
};

}  // namespace starlane

namespace eng {
// Written in a scene as {"functionName": ..., "targetTag": ..., "functionParameter": ...}.
template <>
struct FieldTraits<starlane::DialogClosedTouchFunction> {
  static bool load(const nlohmann::json& j, starlane::DialogClosedTouchFunction& out, LoadContext& ctx);
};
}  // namespace eng

namespace starlane {

class GenericDialogController : public ScreenController {
  STARLANE_COMPONENT(GenericDialogController, ScreenController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<eng::TextMesh> textField;
  eng::Ref<eng::SceneObject> mContinueButton;
  bool isVisible = false;
  bool hasButtonController = false;
  eng::Vec3 originalScaling{1, 1, 1};
  eng::Vec3 transformOriginalPosition;
  DialogClosedTouchFunction dialogClosedFunction;
  bool useSlidingAnimation = false;
  bool isReady = false;
  // The share of the view's height, from its top, that the dialog keeps clear
  // of (a HUD's bar): it pops up in the middle of the rest.
  float clearOfTop = 0;

  static inline bool isDialogVisible = false;
  static inline eng::Ref<GenericDialogController> currentlyVisibleDialog;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
  void onAppPause(bool /*paused*/) override {}
  virtual void onShowingAnimationCompleted() {}
  virtual void Show(bool shouldShow, bool shouldAdjustPosition);

  void ShowWithoutAnimation(bool shouldShow, eng::SceneObject* target = nullptr);
  void HideWithoutAnimation() { ShowWithoutAnimation(false); }
  // Moves a popping dialog to the middle of its camera's view below clearOfTop.
  void CentreInView();
  void SlideToShow();
  void SlideToHide();
  void SetText(const std::string& text);
  bool IsVisible() const { return isVisible; }
  void SetDialogVisibleFlags(bool shouldShow);
  static void DismissCurrentlyVisibleDialog();

  void HandleButtonPreClick(GenericButton* button) override;
  void HandleButtonClick(GenericButton* button) override;

 protected:
  // The base creation and start steps, for dialogs that extend rather than replace them.
  void CreateDialog();
  void StartDialog();
  // Sends dialogClosedFunction to the first object with its tag.
  void SendClosedMessage();

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
