#pragma once
// InfoButton: a rubber button that flashes its pressed look instead of
// squeezing, and ignores the pointer while a rewarded video plays.

#include "engine/core/class_state.h"
#include "ui/rubber_button.h"

namespace starlane {

class InfoButton : public RubberButton {
  STARLANE_COMPONENT(InfoButton, RubberButton)
 public:
  // Set while a rewarded video covers the screen.
  static inline bool isVideoPlaying = false;

  void onPointerDown() override;
  void onPointerUp() override;
  void ZoomIn() override;
  void ZoomOut() override {}
  void DoneZoomOut() override;

 private:
  static void resetClassState() { isVideoPlaying = false; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
