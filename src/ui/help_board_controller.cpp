/*
 * Hides its board at start and, while the board is active in the scene, offers the ways back to
 * the main menu. Keys are polled in onUpdate, while buttons arrive in HandleButtonClick and are
 * told apart by object name. Both routes play the click sound and then call the title controller's
 * GotoMainMenu; page turns go to the pager instead.
 */
#include "ui/help_board_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "ui/generic_button.h"
#include "ui/swiping_plane.h"
#include "ui/title_screen_controller.h"

namespace starlane {

namespace {

void helpClickSound() {
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
}

}  // namespace

void HelpBoardController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("screenController", &HelpBoardController::screenController).add("pages", &HelpBoardController::pages);
}

void HelpBoardController::onCreate() {
  // A controller set through the fields wins; the search only fills an empty one. If none turns
  // up, the key and home button handlers skip the call.
  if (!screenController) screenController = eng::World::findObjectOfType<TitleScreenController>();
}

void HelpBoardController::onStart() { Hide(); }

void HelpBoardController::onUpdate() {
  if (!object().activeInHierarchy()) return;
  if (eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("home") || eng::Input::getKeyDown("menu")) {
    helpClickSound();
    if (screenController) screenController->GotoMainMenu();
  }
}

void HelpBoardController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  if (name == "HomeButton") {
    helpClickSound();
    if (screenController) screenController->GotoMainMenu();
  } else if (pages && (name == "NextButton" || name == "PrevButton")) {
    pages->TurnPages(name == "NextButton" ? 1 : -1);
  }
}

}  // namespace starlane
