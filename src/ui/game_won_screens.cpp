/*
 * Runs the two screens that follow the end of the game. Each starts by setting the clock going,
 * fitting the camera to 14:10 and switching on its button controller. From then on a click comes
 * in through HandleButtonClick, where the name of the clicked object picks the action, while
 * onUpdate polls the keys that lead to the same title scene.
 */
#include "ui/game_won_screens.h"

#include "audio/sound_fx_manager.h"
#include "core/url_opener.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/generic_dialog_controller.h"
#include "ui/grid_layout.h"
#include "ui/link_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/util.h"

namespace starlane {

namespace {

// True when one of the leaving keys has just gone down. Only WinGameScreenController asks this;
// GameWonScreenController leaves on escape alone.
bool wonLeaveKeyPressed() {
  return eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("joystick button 1") ||
         eng::Input::getKeyDown("home") || eng::Input::getKeyDown("menu");
}

}  // namespace

void GameWonScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("moreGamesUrl", &GameWonScreenController::moreGamesUrl)
      .add("twitterUrl", &GameWonScreenController::twitterUrl)
      .add("facebookUrl", &GameWonScreenController::facebookUrl);
}

void GameWonScreenController::onStart() {
  // The last level's end dialog hands over a stopped clock.
  eng::Time::setTimeScale(1);
  StartScreen();
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ShowLinkButtonIfConfigured(eng::World::find("MoreGamesButton"), moreGamesUrl);
  ShowLinkButtonIfConfigured(eng::World::find("TwitterIcon"), twitterUrl);
  ShowLinkButtonIfConfigured(eng::World::find("FacebookIcon"), facebookUrl);
  ActivateButtonController();
}

void GameWonScreenController::onUpdate() {
  Super::onUpdate();
  // Escape leaves only while no dialog is up, so one key press cannot act on a dialog and change
  // the scene as well.
  if (eng::Input::getKeyDown("escape") && !GenericDialogController::isDialogVisible)
    LoadingScreenController::LoadScene("TitleScene");
}

void GameWonScreenController::HandleButtonClick(GenericButton* button) {
  // The names below must match the objects in the scene: a renamed button falls through every
  // branch and its click does nothing.
  const std::string& name = button->object().name();
  if (name == "QuitButton") {
    Util::CustomApplicationQuit();
  } else if (name == "BackButton") {
    LoadingScreenController::LoadScene("TitleScene");
  } else if (name == "TwitterIcon" || name == "FacebookIcon") {
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
    // Only the two icon names reach this branch, so anything that is not TwitterIcon here is
    // FacebookIcon.
    UrlOpener::OpenConfiguredUrl(name == "TwitterIcon" ? twitterUrl : facebookUrl);
  } else if (name == "MoreGamesButton") {
    UrlOpener::OpenConfiguredUrl(moreGamesUrl);
  } else if (name == "SignupButton") {
    shouldShowSignupPopup = true;
  }
}

void WinGameScreenController::onStart() {
  eng::Time::setTimeScale(1);
  // Both values are static and shared by all dialogs. They are cleared as a pair, before the
  // buttons are switched on, so this screen starts with no dialog counted as visible.
  GenericDialogController::isDialogVisible = false;
  GenericDialogController::currentlyVisibleDialog = {};
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  if (eng::SceneObject* bar = eng::World::find("ScrollingPlaneBottomBar")) {
    // The view's bottom edge: in a letterboxed window the window's lies in the bar below.
    const eng::Camera* camera = eng::Camera::main();
    // Viewport point (0, 0) is the lower left corner of the camera's view. It is read after
    // FitAspectRatio so that it belongs to the fitted view; bottomPosition serves only when there
    // is no main camera.
    const float bottom = camera ? camera->viewportToWorldPoint({0, 0, 0}).y : bottomPosition.y;
    // Half the collider's height is added so that the bar stands on the edge instead of being cut
    // by it: with the bottom at -5 and a height of 2, y becomes -4.
    PlaceY(bar, bottom + ColliderHeight(*bar) / 2);
  }
  HideBannerAd();
  ActivateButtonController();
  if (buttonController)
    if (eng::SceneObject* bar = eng::World::find("ScrollingPlaneBottomBar")) buttonController->AddButtons(bar);
  // The focus is set last, once the bar's buttons have been added to the controller.
  if (buttonController && activeButton) buttonController->SetActiveButton(activeButton.get());
}

void WinGameScreenController::onUpdate() {
  Super::onUpdate();
  if (wonLeaveKeyPressed()) LoadingScreenController::LoadScene("TitleScene");
}

void WinGameScreenController::HandleButtonClick(GenericButton* button) {
  if (button->object().name() == "BackButton") LoadingScreenController::LoadScene("TitleScene");
}

// The camera is fitted before the base class does its part, so positions worked out there from the
// view use the new one.
void GameWonScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ScreenController::AdjustPositions();
}

void WinGameScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ScreenController::AdjustPositions();
}

}  // namespace starlane
