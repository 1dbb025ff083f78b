#pragma once
// InfoButton: a rubber button that flashes its pressed look instead of
// squeezing, and ignores the pointer while a rewarded video plays
// (WorldSelectScreenController::isVideoPlaying).

#include "ui/rubber_button.h"

namespace starlane {

class InfoButton : public RubberButton {
  STARLANE_COMPONENT(InfoButton, RubberButton)
 public:
  void onPointerDown() override;
  void onPointerUp() override;
  void ZoomIn() override;
  void ZoomOut() override {}
  void DoneZoomOut() override;
};

}  // namespace starlane
