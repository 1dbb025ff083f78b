#pragma once
// EndLevelDialogController: the won dialog. It lights the earned stars one
// by one, counts the score up, shows the best score or "new best", unlocks the
// next level and then offers Continue (for a good enough score), Restart and
// Quit. Clicks wait until the count is done.
//
// The star count is clamped to the stars and star sounds the dialog has, and
// the count ends whether or not the scene gave it an end sound. With Continue
// hidden the focus starts on Restart.

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "ui/generic_dialog_controller.h"

#include <vector>

namespace starlane {

class CountingText;

class EndLevelDialogController : public GenericDialogController {
  STARLANE_COMPONENT(EndLevelDialogController, GenericDialogController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<CountingText> scoreCountingText;
  eng::Ref<eng::SceneObject> scoreTextField;
  eng::Ref<eng::SceneObject> bestScoreTextField;
  eng::Ref<eng::SceneObject> newHighScoreMessage;
  eng::Ref<CountingText> bestScoreCountingText;
  eng::Ref<eng::SceneObject> restartButton;
  eng::Ref<eng::SceneObject> quitButton;
  eng::Ref<eng::SceneObject> failedText;
  eng::Ref<eng::SceneObject> text;
  bool isCountingDone = false;
  std::vector<eng::AudioClipRef> starSounds;
  eng::AudioClipRef newHighScoreSound;
  float scoreCountingTimeInSeconds = 1.5f;
  int minimumScoreToContinue = 0;
  std::vector<eng::Ref<eng::SceneObject>> starsArrayList;
  int numOfStarsEarned = 0;
  eng::AudioClipRef endDingAudioClip;
  int score = 0;
  int bonusScore = 0;
  int bestScore = 0;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  using GenericDialogController::Show;
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void StartCounting(int newScore, int storedBest, int bonus, int stars);
  void OnCountingCompleted(eng::Component* sender);
  void ShowBestScore();
  void ShowButtons();
  void OnInterstitialClosedSignalFromListener() { ShowButtons(); }
  void HandleButtonClick(GenericButton* button) override;

 private:
  eng::Routine LightStars();
  void setButtonShown(const eng::Ref<eng::SceneObject>& button, bool shown);
};

// LostLevelDialogController: the lost dialog: an explanation, Restart and Quit.
class LostLevelDialogController : public GenericDialogController {
  STARLANE_COMPONENT(LostLevelDialogController, GenericDialogController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<eng::TextMesh> textETM;
  eng::Ref<eng::SceneObject> restartButton;
  eng::Ref<eng::SceneObject> homeButton;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  using GenericDialogController::Show;
  virtual void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& message);
  void ShowButtons();
  void OnInterstitialClosedSignalFromListener() { ShowButtons(); }
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
