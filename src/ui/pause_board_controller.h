#pragma once
// PauseBoardController: what a paused level shows. The in-game screen
// switches the board on while the game is paused with no dialog up (the
// dialogs that pause say so themselves); each time it comes up it slides in
// on real time, since the game clock stands still. It has no buttons.

#include "engine/core/ref.h"
#include "ui/sliding_board_controller.h"

namespace starlane {

class GameScreenController;

class PauseBoardController : public SlidingBoardController {
  STARLANE_COMPONENT(PauseBoardController, SlidingBoardController)
 public:
  eng::Ref<GameScreenController> gameScreenController;

  void onCreate() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void Show() override;
  void HandleButtonClick(GenericButton* /*button*/) override {}

 private:
  bool showing_ = false;
  bool settled_ = false;
};

}  // namespace starlane
