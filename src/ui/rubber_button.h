#pragma once
// RubberButton: a button that squeezes when released and acts when the
// squeeze ends (DoneZoomOut, about 0.2 s after release). Subclasses put their
// action there.
//
// A tap reaches the screen's HandleButtonClick from the press, as on every
// button; activation by key does too, so Return on the focused button and a
// click on it end the same way.

#include "engine/core/math.h"
#include "ui/generic_button.h"

namespace starlane {

class RubberButton : public GenericButton {
  STARLANE_COMPONENT(RubberButton, GenericButton)
  STARLANE_MESSAGE_TABLE()
 public:
  float mDelay = 0.1f;
  eng::Vec3 mOriginalScale{1, 1, 1};

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onPointerUp() override;
  void HandleKeyDownFromNonTouch() override;
  virtual void ZoomIn();
  virtual void ZoomOut();
  virtual void DoneZoomOut() {}

 protected:
  void squeeze();
};

}  // namespace starlane
