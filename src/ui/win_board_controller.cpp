/*
 * Ties the win particles to the board's visibility: they are stopped at start, played after the
 * base Show and stopped before the base Hide. Both references are resolved in onCreate, and each
 * use checks for null, so the board also works without them.
 */
#include "ui/win_board_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "ui/game_screen_controller.h"
#include "ui/generic_button.h"
#include "ui/util.h"

namespace starlane {

void WinBoardController::onCreate() {
  // A reference that is already set is kept; the search only fills an empty one.
  if (!gameScreenController) gameScreenController = eng::World::findObjectOfType<GameScreenController>();
  if (eng::SceneObject* p = Util::FindInChildren(&object(), "Particle")) particle = p->getComponent<eng::ParticleSystem>();
}

void WinBoardController::onStart() {
  if (particle) particle->stop();
}

void WinBoardController::Show() {
  SlidingBoardController::Show();
  if (particle) particle->play();
}

void WinBoardController::Hide() {
  if (particle) particle->stop();
  SlidingBoardController::Hide();
}

void WinBoardController::HandleButtonClick(GenericButton* button) {
  if (button->object().name() == "HomeButton" && gameScreenController) gameScreenController->ShowInterstitial();
}

}  // namespace starlane
