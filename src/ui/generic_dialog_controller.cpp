/*
 * Shows and hides a dialog and keeps the static record of which one is up. CreateDialog notes the
 * resting place and StartDialog the full scale before hiding the dialog; Show later animates from
 * or to these values, so both steps must come before it. Show and ShowWithoutAnimation both end in
 * SetDialogVisibleFlags, which writes the dialog's own flag and the shared record together. Clicks
 * are passed on as a message to a tagged object.
 */
#include "ui/generic_dialog_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/util.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {
bool FieldTraits<starlane::DialogClosedTouchFunction>::load(const nlohmann::json& j,
                                                            starlane::DialogClosedTouchFunction& out,
                                                            LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("expected an object with functionName, targetTag and functionParameter");
    return false;
  }
  bool ok = true;
  // A missing field keeps its default. loadField stands before "&& ok" so that it still runs after
  // an earlier failure, and every bad field gets loaded or reported.
  if (j.contains("functionName")) ok = loadField(j["functionName"], out.functionName, ctx) && ok;
  if (j.contains("targetTag")) ok = loadField(j["targetTag"], out.targetTag, ctx) && ok;
  if (j.contains("functionParameter")) ok = loadField(j["functionParameter"], out.functionParameter, ctx) && ok;
  return ok;
}
}  // namespace eng

namespace starlane {

// The tweens in Show call these by name when they complete, so the strings there must match.
STARLANE_MESSAGES(GenericDialogController, STARLANE_MSG(HideWithoutAnimation),
                  STARLANE_MSG(onShowingAnimationCompleted))

void GenericDialogController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("mContinueButton", &GenericDialogController::mContinueButton)
      .add("dialogClosedFunction", &GenericDialogController::dialogClosedFunction)
      .add("useSlidingAnimation", &GenericDialogController::useSlidingAnimation);
}

void GenericDialogController::onCreate() { CreateDialog(); }

void GenericDialogController::CreateDialog() {
  isReady = true;
  if (eng::SceneObject* text = object().findChild("Text")) textField = text->getComponent<eng::TextMesh>();
  // The place SlideToHide returns to, so it has to be read before any slide moves the dialog.
  transformOriginalPosition = transform().position();
}

void GenericDialogController::onStart() { StartDialog(); }

void GenericDialogController::StartDialog() {
  if (!mContinueButton) mContinueButton = object().findChild("ContinueButton");
  // The size the pop grows to, read before Show sets the scale to zero.
  originalScaling = transform().localScale();
  hasButtonController = getComponent<ButtonController>() != nullptr;
  if (hasButtonController) ActivateButtonController();
  // A sliding dialog stays active at its resting place, while a popping one is made inactive until
  // it is shown.
  if (useSlidingAnimation)
    SlideToHide();
  else
    ShowWithoutAnimation(false);
}

void GenericDialogController::onUpdate() {
  using eng::Input;
  // With its own ButtonController the dialog leaves the keys to that. Without one, a confirm key
  // closes whichever dialog is on record, which need not be this one.
  if (hasButtonController) return;
  if (Input::getKeyDown("return") || Input::getKeyDown("enter") || Input::getKeyDown("joystick button 0"))
    DismissCurrentlyVisibleDialog();
}

void GenericDialogController::onDestroy() {
  // A dialog that is already hidden leaves the record alone, since it may belong to another one.
  if (currentlyVisibleDialog.get() == this || (isVisible && isDialogVisible)) {
    isDialogVisible = false;
    currentlyVisibleDialog.reset();
  }
}

void GenericDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
  eng::SceneObject& self = object();
  if (!shouldShow) {
    if (useSlidingAnimation) {
      SlideToHide();
    } else {
      eng::Tween::stopAll(&self);
      // Real time, so a dialog closed while the clock stands still goes too.
      eng::Tween::value(&self, 0.0f, 1.0f, 0.5f).ignoreTimeScale().onComplete(&self, "HideWithoutAnimation");
    }
    // The flags drop at once, so the dialog no longer counts as visible while it is still going
    // away.
    SetDialogVisibleFlags(false);
    return;
  }
  self.setActive(true);
  if (useSlidingAnimation) {
    SlideToShow();
  } else {
    // Without the adjustment the scale is not set to zero either, and the tween starts from the
    // present scale.
    if (shouldAdjustPosition) {
      CentreInView();
      transform().setLocalScale({0, 0, 0});
    }
    // Drops a hide that is still counting down, which would otherwise switch off the dialog just
    // reopened.
    eng::Tween::stopAll(&self);
    eng::Tween::scaleTo(&self, originalScaling, 0.5f)
        .ease(eng::Ease::OutBack)
        .ignoreTimeScale()
        .onComplete(&self, "onShowingAnimationCompleted");
  }
  auto* source = getComponent<eng::AudioSource>();
  eng::Log::info("audioSource={}", source ? "yes" : "none");
  if (source)
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
  // Hiding switched the renderers off one by one, so making the object active again would not be
  // enough to draw it.
  ShowWithoutAnimation(true);
  self.setActive(true);
  SetDialogVisibleFlags(true);
}

void GenericDialogController::ShowWithoutAnimation(bool shouldShow, eng::SceneObject* target) {
  // A target narrows only whose renderers are switched; the active state and the flags are still
  // those of this dialog.
  eng::SceneObject* o = target ? target : &object();
  for (eng::Renderer* r : o->getComponentsInChildren<eng::Renderer>(true)) r->setEnabled(shouldShow);
  object().setActive(shouldShow);
  SetDialogVisibleFlags(shouldShow);
}

void GenericDialogController::SetDialogVisibleFlags(bool shouldShow) {
  isVisible = shouldShow;
  isDialogVisible = shouldShow;
  // The record holds one dialog, so showing a second replaces the first.
  if (shouldShow)
    currentlyVisibleDialog = this;
  else
    currentlyVisibleDialog.reset();
}

void GenericDialogController::DismissCurrentlyVisibleDialog() {
  // Closes without animation and without sending the closed message.
  if (GenericDialogController* d = currentlyVisibleDialog.get()) d->HideWithoutAnimation();
}

void GenericDialogController::CentreInView() {
  if (useSlidingAnimation) return;  // a sliding dialog rests where the scene put it
  eng::Camera* cam = Util::CameraFor(object());
  if (!cam) return;
  const float top = std::clamp(clearOfTop, 0.0f, 1.0f);
  // Viewport y runs from 0 at the bottom to 1 at the top. With clearOfTop at 0.2 the dialog may
  // use the lower 0.8 and its centre lies at 0.4; with 0 it lies at 0.5.
  const eng::Vec3 centre = cam->viewportToWorldPoint({0.5f, (1 - top) / 2, 0});
  transform().setPosition({centre.x, centre.y, transform().position().z});
}

void GenericDialogController::SlideToShow() {
  // Until CreateDialog has run, the resting place is not known and there is nothing to slide from.
  if (!isReady) return;
  object().setActive(true);
  eng::Log::info("SlideToShow {} ({}, {})", object().name(), transformOriginalPosition.x, transformOriginalPosition.y);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->menuSlidingSound);
  eng::Tween::moveTo(&object(), {0, 0, transformOriginalPosition.z}, 0.25f)
      .ease(eng::Ease::OutElastic)
      .ignoreTimeScale();
}

void GenericDialogController::SlideToHide() {
  if (!isReady) return;
  eng::Log::info("SlideToHide {} ({}, {})", object().name(), transformOriginalPosition.x, transformOriginalPosition.y);
  // Nothing is switched off when the slide ends: the dialog stays active at its resting place.
  eng::Tween::moveTo(&object(), transformOriginalPosition, 1.5f).ease(eng::Ease::OutElastic).ignoreTimeScale();
}

void GenericDialogController::SetText(const std::string& text) {
  if (textField) textField->text = text;
}

void GenericDialogController::HandleButtonPreClick(GenericButton* /*button*/) {
  eng::Log::info("ScreenController::HandleButtonPreClick");
}

void GenericDialogController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("GenericDialogController::HandleButtonClick");
  // The closed message goes out after this in every case, even for a null button or when a scene
  // load has been asked for.
  if (button && button->object().name() == "ContinueButton") LoadingScreenController::LoadScene("LoadingScene");
  SendClosedMessage();
}

void GenericDialogController::SendClosedMessage() {
  const DialogClosedTouchFunction& f = dialogClosedFunction;
  // The tag is empty by default, so a dialog with no target set in the scene sends nothing.
  if (f.targetTag.empty() || f.functionName.empty()) return;
  if (eng::SceneObject* target = eng::World::findWithTag(f.targetTag)) target->sendMessage(f.functionName, f.functionParameter);
}

void GenericDialogController::resetClassState() {
  isDialogVisible = false;
  currentlyVisibleDialog.reset();
}

}  // namespace starlane
