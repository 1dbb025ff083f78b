#pragma once
// GameScreenController: the in-game screen of every level scene.
//
// It starts play through the start wait, follows the game events, opens and
// closes the options dialog with the back keys, pauses for tutorials, and at
// the end of the level stores the result and opens the won or lost dialog.
//
// The result is stored the moment the level is won: best score, stars (never
// fewer than stored), the beaten mark and the next level unlocked, so leaving
// the won dialog early or closing the window loses none of it. A resize lays
// the screen out again but never restarts the game clock or the game state.

#include "core/level/level_screens.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "ui/screen_controller.h"

#include <string>

namespace eng {
class Collider2D;
class SceneObject;
}  // namespace eng

namespace starlane {

class EndLevelDialogController;
class LostLevelDialogController;
class MainScript;
class OptionsDialogController;
class TutorialDialogsController;
class YesNoDialogController;

class GameScreenController : public ScreenController, public LostLevelScreen, public BackKeyScreen {
  STARLANE_COMPONENT(GameScreenController, ScreenController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<YesNoDialogController> yesNoDialogController;
  eng::Ref<eng::SceneObject> pausedText;
  eng::Ref<LostLevelDialogController> lostLevelDialogController;
  eng::Ref<EndLevelDialogController> endLevelDialogController;
  eng::Ref<TutorialDialogsController> tutorialDialogController;
  eng::Ref<OptionsDialogController> optionsDialogController;
  eng::Ref<MainScript> gameController;
  eng::Ref<eng::SceneObject> optionsButton;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;
  void onDestroy() override;

  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;

  void ShowGameLostScreen() override;
  // True while a back key press would do something here: hide the tutorial,
  // or open or close the options dialog.
  bool AnswersBackKeys() const override;
  bool HoldsTheClock() const override;
  void ShowTutorial(std::string sectionName);
  void ShowOneTimeOnlyTutorial(std::string sectionName);
  void Pause();
  void Unpause();
  void HideKeypadButtons();
  // A result, options, tutorial or pause dialog is up over the running level.
  bool DialogCoversTheGame() const;
  void YesNoDialogClosed();
  void OnExitButtonClicked();
  void OpenLostLevelDialog();
  // The main game controller's pause and resume, as messages to every object.
  void OnPauseGame();
  void OnResumeGame();

  // floor(3 x destroyed / (0.85 x activated)) in integers, 0 to 3; 0 with none activated.
  static int StarsFor(int activated, int destroyed);

 private:
  void OnGameStart();
  void OnGameInitialize() {}
  void OnGamePause();
  void OnGameUnpause();
  void OnGameOverWin();
  void OnGameOverLost();
  void OnBossDefeat() {}
  void OnMonoStarted(eng::SceneObject* object);
  void OnAllStarted(eng::SceneObject* object);
  void subscribeOnce();
  void unsubscribeAll();
  bool dialogVisible() const;
  // Keeps the activation detector and the bullet limit on the right edge of the view.
  void followViewEdge(float fromX);
  // Narrows the ship's limits to the view below the HUD where the course's
  // design would let part of the ship leave it.
  void keepShipInView();
  // Centres the level's dialogs in the view below the HUD.
  void placeDialogsBelowHud();
  // Takes the on-screen pad away while a dialog covers the game, and puts it back after.
  void keepControlsOutOfDialogs();

  bool hasStarted_ = false;
  bool gameStarted_ = false;
  bool layoutDone_ = false;
  float detectorStartX_ = 0;
  bool shipLimitsKnown_ = false;
  eng::Vec2 designMin_, designMax_;
  float fittedHudShare_ = 0;
  eng::Ref<eng::SceneObject> keypad_;  // "KeypadButtons" as the level started; absent in pointer mode
  bool keypadHiddenForDialog_ = false;
};

}  // namespace starlane
