#pragma once
// TitleScreenController: the hub of the game, "TitleScene".
//
// It swaps its boards behind a short fade: the main board (play, help,
// options, info, quit), the level grid, the help board and the info board;
// exactly one is shown at a time. Escape on any other board goes back to the
// main board; on the main board it saves and quits. Along the bottom of the
// main board sit the consent button and the game-service buttons; the
// game-services manager decides which of those show (sign in, or the scores
// and awards boards).

#include "engine/core/ref.h"
#include "ui/screen_controller.h"

namespace eng {
class SceneObject;
}

namespace starlane {

class CantPlayLevelDialogController;
class GenericDialogController;
class HelpBoardController;
class InfoBoardController;
class LevelSelectBoardController;
class MessageDialogController;
class ScrollingPlane;
class SpriteFaderScript;

class TitleScreenController : public ScreenController {
  STARLANE_COMPONENT(TitleScreenController, ScreenController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<eng::SceneObject> titleBoard;
  eng::Ref<LevelSelectBoardController> levelSelectBoardController;
  eng::Ref<HelpBoardController> helpBoardController;  // optional
  eng::Ref<InfoBoardController> infoBoardController;  // optional
  eng::Ref<GenericDialogController> optionsDialogController;  // optional
  eng::Ref<SpriteFaderScript> spriteFaderScript;  // optional: the fade over the swaps
  float globalMusicVolume = 1;
  eng::Ref<MessageDialogController> cantLoginToGameServiceslDialog;  // optional

  static constexpr float kSwapDelay = 0.45f;  // the fade covers the screen then

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;

  // The game service could not sign the player in: says so, with a bounce.
  void OnGameServicesSignInFailed();

  void ShowLevelSelectBoard();
  void ShowLevelSelectBoardAfterFade();
  void HideLevelSelectBoard();
  void ShowHelpBoard();
  void HideHelpBoard();
  void ShowInfoBoard();
  void HideInfoBoard();
  // Fades back to the main board; a second call while the fade runs is the same trip.
  void GotoMainMenu();
  void ShowMainMenuAfterFade();
  void Quit();

  bool LevelSelectBoardShown() const;
  bool HelpBoardShown() const;
  bool InfoBoardShown() const;

 private:
  void fade();
  void showTitleBoard(bool shown);
  // Hears the service's sign-in results while the title shows.
  void listenToSignIn(bool on);

  bool signInAsked_ = false;  // the player pressed SIGN IN; the start-up's own try stays quiet
};

// The main board: its buttons go to the title screen.
class TitleBoardController : public ScreenController {
  STARLANE_COMPONENT(TitleBoardController, ScreenController)
 public:
  eng::Ref<TitleScreenController> screenController;

  static void declareFields(eng::FieldList& f);
  void onCreate() override {}
  void onStart() override;
  void HandleButtonClick(GenericButton* button) override;
};

// The level grid: the level buttons start their levels themselves; its
// home button and Escape go back to the main board.
class LevelSelectBoardController : public ScreenController {
  STARLANE_COMPONENT(LevelSelectBoardController, ScreenController)
 public:
  eng::Ref<TitleScreenController> screenController;
  eng::Ref<eng::SceneObject> headerText;
  eng::Ref<CantPlayLevelDialogController> cantPlayLevelDialog;  // optional: taps on locked levels stay silent
  eng::Ref<ScrollingPlane> worldScrollingPanel;                 // optional
  int totalScore = 0;
  int numberOfTimesShown = 0;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void HandleButtonClick(GenericButton* button) override;

  void Show();
  void Hide();
  // Lays the grid out; on a visit's start also eases back to where the last
  // visit left the grid, on a window refit it keeps the grid where it is.
  void AdjustPositions() override;

 private:
  // Keeps the level the keys have focused out from under the bars.
  void keepFocusInView();

  bool started_ = false;
  bool showing_ = false;
  const GenericButton* lastFocus_ = nullptr;
};

}  // namespace starlane
