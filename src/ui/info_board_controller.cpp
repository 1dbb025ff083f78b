/*
 * Connects the about board's buttons to the title's controller and to two configured addresses. At
 * start each address decides whether its link button is shown, and a later click on that button
 * opens the same string. The home button plays the click sound before returning to the main menu,
 * and a button with any other name is ignored.
 */
#include "ui/info_board_controller.h"

#include "audio/sound_fx_manager.h"
#include "core/url_opener.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ui/generic_button.h"
#include "ui/link_button.h"
#include "ui/title_screen_controller.h"

namespace starlane {

void InfoBoardController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("parentScreenController", &InfoBoardController::parentScreenController)
      .add("moreGamesUrl", &InfoBoardController::moreGamesUrl)
      .add("websiteUrl", &InfoBoardController::websiteUrl);
}

void InfoBoardController::onCreate() {
  // Searches only when the scene's fields left the reference empty.
  if (!parentScreenController) parentScreenController = eng::World::findObjectOfType<TitleScreenController>();
}

void InfoBoardController::onStart() {
  // Decided once: an address filled in after this leaves its button as it was set here.
  ShowLinkButtonIfConfigured(object().findChild("MoreGamesButton"), moreGamesUrl);
  ShowLinkButtonIfConfigured(object().findChild("WebsiteButton"), websiteUrl);
}

void InfoBoardController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  if (name == "HomeButton") {
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
    if (parentScreenController) parentScreenController->GotoMainMenu();
  } else if (name == "MoreGamesButton") {
    UrlOpener::OpenConfiguredUrl(moreGamesUrl);
  } else if (name == "WebsiteButton") {
    UrlOpener::OpenConfiguredUrl(websiteUrl);
  }
}

}  // namespace starlane
