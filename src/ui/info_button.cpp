#include "ui/info_button.h"

#include "ui/world_select_screen_controller.h"

namespace starlane {

void InfoButton::onPointerDown() {
  if (WorldSelectScreenController::isVideoPlaying()) return;
  RubberButton::onPointerDown();
  HideDownState();
}

void InfoButton::onPointerUp() {
  if (WorldSelectScreenController::isVideoPlaying()) return;
  RubberButton::onPointerUp();
}

void InfoButton::ZoomIn() {
  ShowDownState();
  Highlight();
  invoke("DoneZoomOut", 0.15f);
}

// The click reached the screen from the press, as on every button here; the
// squeeze only ends the look.
void InfoButton::DoneZoomOut() {
  HideDownState();
  Unhighlight();
}

}  // namespace starlane
