/*
 * Runs the dialogs that close a level, won or lost. The won dialog is a timed chain: StartCounting
 * resets it, LightStars lights the stars one by one, the score counts up, and after a pause
 * ShowBestScore and ShowButtons finish it. Clicks are ignored until the score count is done. The
 * lost dialog has no chain and shows its buttons at once. In both, a click is told apart by the
 * name of the button's object and leads to a scene load.
 */
#include "ui/end_level_dialog_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "ui/button_controller.h"
#include "ui/counting_text.h"
#include "ui/end_star_script.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"

#include <algorithm>

namespace starlane {

// These methods are reached by name: ShowBestScore through invoke(), OnCountingCompleted through
// the counter's sendMessage(). A renamed method must be renamed in those strings too.
STARLANE_MESSAGES(EndLevelDialogController, STARLANE_MSG(ShowBestScore), STARLANE_MSG(OnCountingCompleted),
                  STARLANE_MSG(OnInterstitialClosedSignalFromListener))
STARLANE_MESSAGES(LostLevelDialogController, STARLANE_MSG(OnInterstitialClosedSignalFromListener))

namespace {
void playEffect(const eng::AudioClipRef& clip) {
  if (!clip) return;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(clip);
}
// An object without an EndStarScript is left alone, so the glow on the score and message texts is
// optional.
void pop(eng::SceneObject* o) {
  if (!o) return;
  if (auto* star = o->getComponent<EndStarScript>()) star->StartGlowing();
}
void setText(eng::SceneObject* o, const std::string& text) {
  if (!o) return;
  if (auto* mesh = o->getComponent<eng::TextMesh>()) mesh->text = text;
}
}  // namespace

void EndLevelDialogController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("scoreTextField", &EndLevelDialogController::scoreTextField)
      .add("bestScoreTextField", &EndLevelDialogController::bestScoreTextField)
      .add("starSounds", &EndLevelDialogController::starSounds)
      .add("newHighScoreSound", &EndLevelDialogController::newHighScoreSound)
      .add("scoreCountingTimeInSeconds", &EndLevelDialogController::scoreCountingTimeInSeconds)
      .add("minimumScoreToContinue", &EndLevelDialogController::minimumScoreToContinue)
      .add("endDingAudioClip", &EndLevelDialogController::endDingAudioClip);
}

void EndLevelDialogController::onCreate() {
  // Stars are stored in the order 1 to 3, which is the order they light in. A missing one is
  // skipped and the later ones move up, so the list can be shorter than three.
  for (int i = 1; i <= 3; ++i)
    if (eng::SceneObject* star = object().find("Stars/EndLevelStar" + std::to_string(i))) {
      auto* glow = star->getComponent<EndStarScript>();
      // The script is added where the scene lacks it, so that pop() works on every star found.
      if (!glow) glow = star->addComponent<EndStarScript>();
      glow->Hide();
      starsArrayList.emplace_back(star);
    }
  // Stays empty when the text has no counter; the score is then written at once instead of
  // counted.
  if (scoreTextField) scoreCountingText = scoreTextField->getComponent<CountingText>();
  if (bestScoreTextField) bestScoreCountingText = bestScoreTextField->getComponent<CountingText>();
  newHighScoreMessage = object().findChild("NewHighScoreMessage");
  quitButton = object().findChild("QuitButton");
  restartButton = object().findChild("RestartButton");
  text = object().findChild("Text");
  failedText = object().findChild("FailedText");
  CreateDialog();
}

void EndLevelDialogController::setButtonShown(const eng::Ref<eng::SceneObject>& button, bool shown) {
  if (eng::SceneObject* b = button.get()) b->setActive(shown);
}

void EndLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
  GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  // The reset below is for showing only; a dialog that is being hidden keeps its stars and buttons
  // as they are.
  if (!shouldShow) return;
  for (const auto& s : starsArrayList)
    if (s)
      if (auto* glow = s->getComponent<EndStarScript>()) glow->Hide();
  // The buttons stay hidden until ShowButtons() at the end of the chain.
  setButtonShown(mContinueButton, false);
  setButtonShown(quitButton, false);
  setButtonShown(restartButton, false);
  setButtonShown(failedText, false);
}

void EndLevelDialogController::StartCounting(int newScore, int storedBest, int bonus, int stars) {
  score = newScore;
  bestScore = storedBest;
  bonusScore = bonus;
  // Never more stars than the dialog can light and sound.
  const int most = std::min({3, static_cast<int>(starsArrayList.size()), static_cast<int>(starSounds.size())});
  // LightStars indexes both lists without a check, so this bound protects it. With 3 stars in the
  // scene and 2 sounds, 5 earned stars become 2; with either list empty the result is 0.
  numOfStarsEarned = std::clamp(stars, 0, std::max(most, 0));
  // Locks HandleButtonClick until the new count has ended.
  isCountingDone = false;
  setButtonShown(failedText, false);
  setButtonShown(text, score >= minimumScoreToContinue);
  setButtonShown(newHighScoreMessage, false);
  setText(bestScoreTextField.get(), "");
  setText(scoreTextField.get(), "0");
  startRoutine(LightStars());
}

eng::Routine EndLevelDialogController::LightStars() {
  for (int i = 0; i < numOfStarsEarned; ++i) {
    playEffect(starSounds[static_cast<std::size_t>(i)]);
    if (eng::SceneObject* star = starsArrayList[static_cast<std::size_t>(i)].get()) pop(star);
    // The wait follows the last star too, so three stars hold the score count back by 1.5 seconds,
    // while no stars let it start without a wait.
    co_await eng::waitSeconds(0.5f);
  }
  // The null sender means "start the score count"; the same method is called again with the
  // counter when that count ends.
  OnCountingCompleted(nullptr);
}

void EndLevelDialogController::OnCountingCompleted(eng::Component* sender) {
  if (!sender) {
    if (!scoreCountingText) {
      // Nothing to count on: the count is done at once.
      setText(scoreTextField.get(), std::to_string(score));
      isCountingDone = true;
      // The same pause as after a real count, so the rest of the chain runs alike.
      invoke("ShowBestScore", 0.55f);
      return;
    }
    // Registered before the count starts, since the end of the count is what carries the chain on.
    scoreCountingText->AddListener(&object());
    scoreCountingText->StartCounting(0, score, scoreCountingTimeInSeconds, "");
    return;
  }
  // Messages from other counters, such as one on the best score text, must not end the score
  // count.
  if (sender != scoreCountingText.get()) return;
  // Done at the end of the count, with or without an end sound.
  isCountingDone = true;
  pop(scoreTextField.get());
  // The ding is kept for a score that lets the player go on.
  if (score >= minimumScoreToContinue) playEffect(endDingAudioClip);
  invoke("ShowBestScore", 0.55f);
}

void EndLevelDialogController::ShowBestScore() {
  // A tie is not a new best: with 500 stored and 500 scored, the text reads "BEST: 500". bestScore
  // keeps the value passed to StartCounting.
  if (bestScore < score) {
    setButtonShown(newHighScoreMessage, true);
    playEffect(newHighScoreSound);
    pop(newHighScoreMessage.get());
  } else {
    setText(bestScoreTextField.get(), "BEST: " + std::to_string(bestScore));
    pop(bestScoreTextField.get());
  }
  LevelManager::SetUnlocked(LevelManager::levelNo + 1);
  ShowButtons();
}

void EndLevelDialogController::ShowButtons() {
  // The minimum itself is enough: with a minimum of 100, a score of 100 shows the continue button
  // and 99 does not.
  const bool canContinue = score >= minimumScoreToContinue;
  setButtonShown(mContinueButton, canContinue);
  setButtonShown(restartButton, true);
  setButtonShown(quitButton, true);
  if (ButtonController* bc = getComponent<ButtonController>()) {
    // The focus goes to restart when continue is hidden, and it is set after the buttons are
    // shown, because a hidden button cannot be activated.
    eng::SceneObject* first = canContinue ? mContinueButton.get() : restartButton.get();
    if (first)
      if (auto* b = first->getComponent<GenericButton>()) bc->SetActiveButton(b);
  }
}

void EndLevelDialogController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("EndLevelDialogController HandleButtonClick");
  if (!isCountingDone || !button) return;
  LoadingScreenController::interstitialWaitTimeInSeconds = 3;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
  const std::string& name = button->object().name();
  if (name == "ContinueButton") {
    // Raised before anything else, as the end test and the scene name below both use the new
    // number.
    ++LevelManager::levelNo;
    LoadingScreenController::shouldShowInterstitial = true;
    // Level numbers run up to and including numberOfLevels: with 10 levels, finishing level 10
    // gives 11 and loads the won scene, while finishing level 9 still loads level 10.
    if (LevelManager::levelNo > LevelManager::numberOfLevels) {
      LoadingScreenController::LoadScene("GameWonScene");
      return;
    }
    const std::string next = LevelManager::GetGameSceneName(LevelManager::levelNo);
    eng::Log::info("Loading Level{}", LevelManager::levelNo);
    LoadingScreenController::LoadThroughLoadingScene(next, true);
    SlideToHide();
  } else if (name == "RestartButton") {
    SlideToHide();
    // Restart loads the active scene again and leaves levelNo as it is.
    LoadingScreenController::LoadThroughLoadingScene(eng::Scenes::activeSceneName(), true);
  } else if (name == "QuitButton") {
    LoadingScreenController::LoadThroughLoadingScene("TitleScene", true);
  }
}

// ---- lost -----------------------------------------------------------------------

void LostLevelDialogController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("restartButton", &LostLevelDialogController::restartButton)
      .add("homeButton", &LostLevelDialogController::homeButton);
}

void LostLevelDialogController::onStart() {
  StartDialog();
  // Found at the start; until then textETM is empty and Show() leaves the explanation unchanged.
  if (eng::SceneObject* t = object().findChild("ExplanationText")) textETM = t->getComponent<eng::TextMesh>();
}

void LostLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition, const std::string& message) {
  eng::Log::info("LostLevelDialogController::Show() message={} buttonController={}", message,
                 getComponent<ButtonController>() ? "yes" : "none");
  GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  if (!shouldShow) return;
  // Unlike the won dialog, the focus goes to the dialog's preset activeButton, if it has one.
  if (ButtonController* bc = getComponent<ButtonController>())
    if (activeButton) bc->SetActiveButton(activeButton.get());
  // An empty message keeps the text that is already there.
  if (textETM && !message.empty()) textETM->text = message;
  if (restartButton) restartButton->setActive(false);
  if (homeButton) homeButton->setActive(false);
  ShowButtons();
}

void LostLevelDialogController::ShowButtons() {
  // A missing button is logged and skipped, so the other one still appears.
  if (restartButton)
    restartButton->setActive(true);
  else
    eng::Log::info("LostLevelDialogController::ShowButtons() restartButton is NULL");
  if (homeButton)
    homeButton->setActive(true);
  else
    eng::Log::info("LostLevelDialogController::ShowButtons() homeButton is NULL");
}

void LostLevelDialogController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("LostLevelDialogController HandleButtonClick");
  if (!button) return;
  LoadingScreenController::interstitialWaitTimeInSeconds = 3;
  // The scene object's name decides, not the field that holds the button; other names do nothing
  // beyond setting the wait time above.
  const std::string& name = button->object().name();
  if (name == "RestartButton")
    LoadingScreenController::LoadThroughLoadingScene(eng::Scenes::activeSceneName(), true);
  else if (name == "QuitButton")
    LoadingScreenController::LoadThroughLoadingScene("TitleScene", true);
}

}  // namespace starlane
