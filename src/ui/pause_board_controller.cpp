#include "ui/pause_board_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ui/game_screen_controller.h"

namespace starlane {

void PauseBoardController::onCreate() {
  if (!gameScreenController) gameScreenController = eng::World::findObjectOfType<GameScreenController>();
  // The screen looks the board up by name, which finds only shown objects:
  // hand it over directly, whichever of the two starts first.
  if (gameScreenController) gameScreenController->pausedText = &object();
}

void PauseBoardController::onUpdate() {
  if (settled_) return;
  // The board starts shown, so the screen's own look-up finds it too; it
  // goes away after every start step has run.
  settled_ = true;
  object().setActive(false);
}

void PauseBoardController::Show() {
  showing_ = true;  // activating it below calls onEnable, which must not slide twice
  SlidingBoardController::Show();
  showing_ = false;
}

void PauseBoardController::onEnable() {
  if (showing_ || !settled_) return;
  Show();
}

// The in-game screen switches the board off directly, not through Hide; once
// it has, the start is over.
void PauseBoardController::onDisable() {
  settled_ = true;
  placeBelow();
}

}  // namespace starlane
