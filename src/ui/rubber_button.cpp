#include "ui/rubber_button.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "ui/pass_through_plane.h"
#include "ui/screen_controller.h"

namespace starlane {

STARLANE_MESSAGES(RubberButton, STARLANE_MSG(ZoomIn), STARLANE_MSG(ZoomOut), STARLANE_MSG(DoneZoomOut))

void RubberButton::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("mDelay", &RubberButton::mDelay);
}

void RubberButton::onStart() {
  GenericButton::onStart();
  mOriginalScale = transform().localScale();
}

void RubberButton::squeeze() {
  invoke("ZoomIn", mDelay);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
}

void RubberButton::onPointerUp() {
  if (ReleaseTakenByHandler()) return;
  // isMouseDown stays: the scheduled click handler or leaving the collider clears it.
  // A button on a plane schedules no handler (its press went to the plane), so
  // the release ends its press, or every later press would be ignored.
  if (mContainerPlane) {
    isMouseDown = false;
    mContainerPlane->MouseUpFromButton();
  }
  DeliverPreClick();
  mIsClicked = IsValidClick();
  if (mIsClicked) squeeze();
}

void RubberButton::HandleKeyDownFromNonTouch() {
  if (mContainerPlane) mContainerPlane->MouseUpFromButton();
  DeliverPreClick();
  squeeze();
  if (!mContainerPlane) DeliverClick();
}

void RubberButton::ZoomIn() {
  eng::Tween::scaleTo(&object(), {1.05f * mOriginalScale.x, 1.05f * mOriginalScale.y, 1}, 0.05f);
  invoke("ZoomOut", 0.05f);
}

void RubberButton::ZoomOut() {
  eng::Tween::scaleTo(&object(), mOriginalScale, 0.05f);
  invoke("DoneZoomOut", 0.05f);
}

}  // namespace starlane
