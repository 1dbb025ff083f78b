#pragma once
// SlidingBoardController: the base of the simple boards (help, info, pause,
// win). They all come and go the same way: shown, a board plays the sliding
// sound and eases up to the middle of the screen on real time, so it arrives
// even over a stopped game; hidden, it switches off and waits one screen below
// the middle, so the next show rises into view again.

#include "ui/screen_controller.h"

namespace starlane {

class SlidingBoardController : public ScreenController {
  STARLANE_COMPONENT(SlidingBoardController, ScreenController)
 public:
  static constexpr float kShowSeconds = 0.5f;
  static constexpr float kRestBelow = 2.4f;  // one view height

  // Boards are screens of their scene, not the scene's own: no camera fit, no music.
  void onCreate() override {}
  void onStart() override {}

  virtual void Show();
  virtual void Hide();
  // At the middle at once, shown.
  virtual void ShowWithoutTween();

 protected:
  void placeAtMiddle();
  void placeBelow();
};

}  // namespace starlane
