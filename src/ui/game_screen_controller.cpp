/*
 * Runs the screen of a level from its start to the won or lost dialog. onCreate finds the dialogs
 * and subscribes to the game events, onStart lays out the view and reports itself started, and
 * OnAllStarted then triggers the game start. Each frame onUpdate follows changes of the HUD's
 * height, keeps the on-screen pad away from dialogs and answers the Back keys. Pause and Unpause
 * share isPaused and the time scale, while OnGameOverWin rates the level and stores the progress.
 */
#include "ui/game_screen_controller.h"

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "core/game_event_manager.h"
#include "core/level/main_script.h"
#include "core/screen_bounds.h"
#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "items/ui_score_script.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/generic_button.h"
#include "ui/generic_dialog_controller.h"
#include "ui/loading_screen_controller.h"
#include "ui/options_dialog_controller.h"
#include "ui/small_dialogs.h"
#include "ui/tutorial_dialogs_controller.h"
#include "ui/util.h"

#include <algorithm>
#include <set>

namespace starlane {

using GEM = GameEventManager;
using eng::Input;

// ShowGameLostScreen invokes OpenLostLevelDialog by its name as a string, so a rename has to
// change the method, this table and that string together.
STARLANE_MESSAGES(GameScreenController, STARLANE_MSG(ShowGameLostScreen), STARLANE_MSG(ShowTutorial),
                  STARLANE_MSG(ShowOneTimeOnlyTutorial), STARLANE_MSG(YesNoDialogClosed),
                  STARLANE_MSG(OnExitButtonClicked), STARLANE_MSG(OpenLostLevelDialog), STARLANE_MSG(OnPauseGame),
                  STARLANE_MSG(OnResumeGame))

namespace {
// Does nothing for an empty reference, so callers can pass objects a scene may lack.
void setActive(const eng::Ref<eng::SceneObject>& o, bool active) {
  if (eng::SceneObject* obj = o.get()) obj->setActive(active);
}
}  // namespace

void GameScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("optionsButton", &GameScreenController::optionsButton);
}

// Three stars need 85% of the activated enemies destroyed, and fractions are dropped. With 20
// activated, 17 destroyed give 1020 / 340 = 3, 16 give 960 / 340 = 2, 6 give 1 and 5 give 0.
int GameScreenController::StarsFor(int activated, int destroyed) {
  // Also keeps the division below from meeting a zero when no enemy was activated.
  if (activated <= 0 || destroyed <= 0) return 0;
  // 3 x d / (0.85 x a) = 60 d / 17 a, exactly, without float rounding.
  const long long stars = 60LL * destroyed / (17LL * activated);
  // Destroying all 20 of 20 gives 1200 / 340 = 3, but a destroyed count well above the activated
  // one would pass 3 without the clamp.
  return static_cast<int>(std::clamp(stars, 0LL, 3LL));
}

// ---- events ------------------------------------------------------------------------

void GameScreenController::subscribeOnce() {
  // Each handler is removed before it is added, so a repeated call can't leave it registered twice
  // and run it twice per event. An event added here needs its line in unsubscribeAll too.
  GEM::BossDefeat.unsubscribe(this, &GameScreenController::OnBossDefeat);
  GEM::BossDefeat.subscribe(this, &GameScreenController::OnBossDefeat);
  GEM::GameStart.unsubscribe(this, &GameScreenController::OnGameStart);
  GEM::GameStart.subscribe(this, &GameScreenController::OnGameStart);
  GEM::GameOverLost.unsubscribe(this, &GameScreenController::OnGameOverLost);
  GEM::GameOverLost.subscribe(this, &GameScreenController::OnGameOverLost);
  GEM::GameOverWin.unsubscribe(this, &GameScreenController::OnGameOverWin);
  GEM::GameOverWin.subscribe(this, &GameScreenController::OnGameOverWin);
  GEM::GameInitialize.unsubscribe(this, &GameScreenController::OnGameInitialize);
  GEM::GameInitialize.subscribe(this, &GameScreenController::OnGameInitialize);
  GEM::GamePause.unsubscribe(this, &GameScreenController::OnGamePause);
  GEM::GamePause.subscribe(this, &GameScreenController::OnGamePause);
  GEM::GameUnpause.unsubscribe(this, &GameScreenController::OnGameUnpause);
  GEM::GameUnpause.subscribe(this, &GameScreenController::OnGameUnpause);
  GEM::MonoStarted.unsubscribe(this, &GameScreenController::OnMonoStarted);
  GEM::MonoStarted.subscribe(this, &GameScreenController::OnMonoStarted);
}

void GameScreenController::unsubscribeAll() {
  GEM::BossDefeat.unsubscribe(this, &GameScreenController::OnBossDefeat);
  GEM::GameStart.unsubscribe(this, &GameScreenController::OnGameStart);
  GEM::GameOverLost.unsubscribe(this, &GameScreenController::OnGameOverLost);
  GEM::GameOverWin.unsubscribe(this, &GameScreenController::OnGameOverWin);
  GEM::GameInitialize.unsubscribe(this, &GameScreenController::OnGameInitialize);
  GEM::GamePause.unsubscribe(this, &GameScreenController::OnGamePause);
  GEM::GameUnpause.unsubscribe(this, &GameScreenController::OnGameUnpause);
  GEM::MonoStarted.unsubscribe(this, &GameScreenController::OnMonoStarted);
}

void GameScreenController::onCreate() {
  // Taken before any layout moves the detector. AdjustPositions uses it as the starting point of
  // its first pass, so the whole stretch from the level's own position to the view's edge is
  // swept.
  if (eng::SceneObject* detector = eng::World::find("ActivationDetector"))
    detectorStartX_ = detector->transform().position().x;
  // The interface has a layer of its own that nothing of the world meets.
  if (const int ui = object().layer(); ui != 0)
    for (int l = 0; l < eng::kLayerCount; ++l)
      if (l != ui) eng::Physics2D::ignoreLayerCollision(ui, l);
  // Pairs with TriggerMonoStartedEvent for the same object in onStart. OnAllStarted, subscribed on
  // the next line, is what starts the game.
  GEM::AddMonoObjectStartedToWaitFor(&object());
  GEM::MonoAllObjectWaitingHadBeenStarted.subscribe(this, &GameScreenController::OnAllStarted);
  // A scene may lack some of these dialogs; the references then stay null, which is why later code
  // tests them before use.
  tutorialDialogController = eng::World::findObjectOfType<TutorialDialogsController>();
  lostLevelDialogController = eng::World::findObjectOfType<LostLevelDialogController>();
  endLevelDialogController = eng::World::findObjectOfType<EndLevelDialogController>();
  optionsDialogController = eng::World::findObjectOfType<OptionsDialogController>();
  subscribeOnce();
}

void GameScreenController::onStart() {
  gameController = MainScript::GetInstance();
  eng::Time::setTargetFrameRate(LevelManager::targetFrameRate);
  yesNoDialogController = eng::World::findObjectOfType<YesNoDialogController>();
  if (yesNoDialogController) yesNoDialogController->SlideToHide();
  AdjustPositions();
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->StopAllSounds();
  eng::Log::info("Input.touchCount={}", Input::touchCount());
  eng::Log::info("levelNo={}", LevelManager::levelNo);
  if (optionsDialogController) optionsDialogController->Show(false);
  if (!pausedText) pausedText = eng::World::find("PausedText");  // the pause board may have handed itself over
  // Once for the level: pointer mode took the pad out before anything started, and nothing brings it back.
  keypad_ = eng::World::find("KeypadButtons");
  GEM::TriggerMonoStartedEvent(&object());
  setEnabled(true);
  if (MusicManager* music = MusicManager::mInstance.get()) music->StopMusic();
  SetupAds();
  HideBannerAd();
  hasStarted_ = true;
  GEM::TriggerGameInitialize();
}

void GameScreenController::onDisable() {
  // Turning off just this component keeps the subscriptions; they go only when it is being
  // destroyed or its object is no longer active.
  if (lifecycle().destroyPending || !object().activeInHierarchy()) unsubscribeAll();
}

void GameScreenController::onDestroy() {
  // Repeated here because onDisable may have kept the subscriptions.
  unsubscribeAll();
  GEM::RemoveAllDelegates();
}

void GameScreenController::OnAllStarted(eng::SceneObject* /*object*/) {
  // A later report (a layout pass after a resize) does not start the level again.
  if (gameStarted_) return;
  // Set before the trigger, so a report that arrives while the start handlers run is turned away
  // as well.
  gameStarted_ = true;
  GEM::TriggerGameStart();
}

void GameScreenController::OnMonoStarted(eng::SceneObject* o) {
  eng::Log::info("onMonoStartedEvent {}", o ? o->name() : std::string());
}

void GameScreenController::OnGameStart() {
  Unpause();
  setActive(pausedText, false);
}

void GameScreenController::OnGamePause() {
  eng::Log::info("GameScreenController::Pause");
  Pause();
  setActive(pausedText, false);  // the dialog that paused says so itself
}

void GameScreenController::OnGameUnpause() {
  eng::Log::info("GameScreenController::Unpause");
  Unpause();
}

void GameScreenController::OnGameOverLost() { eng::Log::info("GameScreenCOntroller::GameOverLost"); }

void GameScreenController::Pause() {
  eng::Log::info("GameScreenController::Pause");
  // Pauses aren't counted: a second one changes nothing, and a single Unpause ends them all.
  if (isPaused) return;
  setEnabled(true);
  isPaused = true;
  // Paused means stopped: a tutorial page over a running level would cost lives.
  eng::Time::setTimeScale(0);
}

// Has no test of isPaused, because OnGameStart calls it on a level that was never paused to make
// sure the clock runs at 1.
void GameScreenController::Unpause() {
  setActive(pausedText, false);
  isPaused = false;
  HideBannerAd();
  eng::Time::setTimeScale(1);
}

void GameScreenController::OnPauseGame() {
  // The text is for a pause without a dialog; over an open dialog or tutorial page it stays
  // hidden.
  if (!dialogVisible()) setActive(pausedText, true);
}

void GameScreenController::OnResumeGame() { setActive(pausedText, false); }

bool GameScreenController::dialogVisible() const {
  return GenericDialogController::isDialogVisible || (tutorialDialogController && tutorialDialogController->isVisible);
}

// ---- layout ----------------------------------------------------------------------------

void GameScreenController::AdjustPositions() {
  // The camera is fitted first, since the ship's limits and the detector's place are both worked
  // out from the view it gives.
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  if (Util::isTV())
    if (eng::Camera* cam = eng::Camera::main()) cam->orthographicSize += 0.6f;
  if (MusicManager* music = MusicManager::mInstance.get()) music->StopMusic();
  recordScreenSize();
  keepShipInView();
  placeDialogsBelowHud();
  // The first pass starts from where the level placed the detector.
  if (eng::SceneObject* detector = eng::World::find("ActivationDetector"))
    followViewEdge(layoutDone_ ? detector->transform().position().x : detectorStartX_);
  layoutDone_ = true;
}

// Moves the bullet limit and the activation detector to the view's right edge. When the detector
// moves right, the colliders between fromX and the new edge are woken by hand, because a jump in
// position gives them no contact. For example, a window widened from edge 8 to edge 10 sweeps the
// strip from 8 to 10.
void GameScreenController::followViewEdge(float fromX) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const eng::Vec3 edge = cam->viewportToWorldPoint({1, 0.5f, 0});
  if (eng::SceneObject* limit = eng::World::find("BulletLimit")) {
    const eng::Vec3 p = limit->transform().position();
    limit->transform().setPosition({edge.x, p.y, p.z});
  }
  eng::SceneObject* detector = eng::World::find("ActivationDetector");
  if (!detector) return;
  const eng::Vec3 at = detector->transform().position();
  auto* sensor = detector->getComponent<eng::Collider2D>();
  // Moving left or staying put passes over nothing new, so the detector is just placed. The same
  // holds without a collider, which leaves no height to sweep.
  if (!sensor || edge.x <= fromX) {
    detector->transform().setPosition({edge.x, at.y, at.z});
    return;
  }
  // What the detector jumps over wakes as if the detector had reached it from
  // the left; what it lands on gets a real contact in the next physics step.
  const eng::Bounds b = sensor->bounds();
  // The floor of 0.01 keeps the query box from having no height when the sensor is flat.
  const float height = std::max(2 * b.extents.y, 0.01f);
  std::set<eng::Collider2D*> landed;
  // Whatever overlaps the detector at its final place is collected first and skipped below;
  // otherwise it would be woken here and again by the physics step.
  for (const auto& hit : eng::Physics2D::overlapBox({edge.x, at.y}, {2 * b.extents.x, height})) landed.insert(hit.collider);
  // The box is centred halfway and as wide as the jump: from 8 to 10 it sits at 9 with a width of
  // 2.
  const auto passed = eng::Physics2D::overlapBox({(fromX + edge.x) / 2, at.y}, {edge.x - fromX, height});
  for (const auto& hit : passed) {
    eng::Collider2D* c = hit.collider;
    // The sensor itself, disabled colliders and the camera with its children are left out, as none
    // of them is something the detector comes upon in the level.
    if (!c || landed.count(c) || !c->enabled() || c == sensor || c->object().isChildOf(&cam->object()) ||
        &c->object() == &cam->object())
      continue;
    // The detector stands at the collider's left edge while its handlers run, so they see it where
    // the two would have met. In a sweep from 8 to 10, a left edge at 8.5 gives 8.5, and one at 7
    // is clamped to 8.
    const float touchX = std::clamp(c->bounds().min().x, fromX, edge.x);
    detector->transform().setPosition({touchX, at.y, at.z});
    eng::Ref<eng::Collider2D> keep(c);
    // A handler may remove components or destroy the object, so both the count and the reference
    // are tested again before each call.
    for (std::size_t i = 0; i < c->object().componentCount() && keep; ++i)
      c->object().component(i)->onTriggerEnter(*sensor);
  }
  // The loop leaves the detector at the last touch point, so it has to be put on the edge again.
  detector->transform().setPosition({edge.x, at.y, at.z});
}

void GameScreenController::keepShipInView() {
  eng::SceneObject* shipObject = eng::World::findWithTag("Player");
  auto* ship = shipObject ? shipObject->getComponent<PlayerScript>() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  // Recorded even when there is no ship or camera; otherwise onUpdate would see a difference and
  // repeat the layout every frame.
  fittedHudShare_ = ScreenBounds::hudShare;
  if (!ship || !cam) return;
  // The course's own limits are saved once, before they are first narrowed. Each pass starts from
  // them, so a window made wide again gives the room back.
  if (!shipLimitsKnown_) {
    shipLimitsKnown_ = true;
    designMin_ = ship->screenLimitsMin;
    designMax_ = ship->screenLimitsMax;
  }
  // The course's limits hold where the view has room for them; a narrow window
  // or the HUD band narrows them so the whole ship stays in sight.
  const PlayerScript::Room room = ship->RoomInView(*cam);
  // The tighter bound wins on each side: a course maximum of 6 with room up to 5 gives 5, and with
  // room up to 8 it stays 6.
  ship->screenLimitsMin = {std::max(designMin_.x, room.min.x), std::max(designMin_.y, room.min.y)};
  ship->screenLimitsMax = {std::min(designMax_.x, room.max.x), std::min(designMax_.y, room.max.y)};
}

void GameScreenController::placeDialogsBelowHud() {
  // In the view's centre the tall dialogs' top edge would lie over the HUD's bar.
  GenericDialogController* dialogs[] = {optionsDialogController.get(), tutorialDialogController.get(),
                                        endLevelDialogController.get(), lostLevelDialogController.get()};
  // Visibility isn't tested, so a dialog that is open when the HUD changes is moved too.
  for (GenericDialogController* dialog : dialogs)
    if (dialog) {
      dialog->clearOfTop = ScreenBounds::hudShare;
      dialog->CentreInView();
    }
}

// ---- frame ------------------------------------------------------------------------------

void GameScreenController::onUpdate() {
  ScreenController::onUpdate();
  // The HUD lays itself out after this screen does, and again when its text size changes.
  if (ScreenBounds::hudShare != fittedHudShare_) {
    keepShipInView();
    placeDialogsBelowHud();
  }
  keepControlsOutOfDialogs();
  if (Input::getKeyDown(eng::Key::F1)) {
    GEM::TriggerGamePause();
    if (gameController) gameController->GamePauseResume();
  } else if (Input::getKeyDown(eng::Key::F2)) {
    GEM::TriggerGameUnpause();
    if (gameController) gameController->GamePauseEnable();
  }
  const bool back = Input::getKeyDown(eng::Key::Escape) || Input::getKeyDown(eng::Key::Menu) ||
                    Input::getKeyDown(eng::Key::JoystickButton1) || Input::getKeyDown(eng::Key::Home);
  // When no tutorial is showing, AnswersBackKeys returns true only if the options dialog exists,
  // so the code below uses it without a test.
  if (!back || !AnswersBackKeys()) return;
  // The tutorial comes first: one press closes just its page and leaves the options dialog for the
  // next press.
  if (tutorialDialogController && tutorialDialogController->isVisible) {
    tutorialDialogController->Hide();
    return;
  }
  if (optionsDialogController->IsVisible()) {
    if (gameController) gameController->GamePauseResume();
    GEM::timeSinceLastClick = eng::Time::time();
    GEM::TriggerGameUnpause();
    optionsDialogController->Show(false);
  } else {
    if (gameController) gameController->GamePauseEnable();
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->popupOpenSound);
    optionsDialogController->Show(true);
    ShowBannerAd(true);
  }
}

// Once the level is won, or while the won or lost dialog shows, Back does nothing, so the options
// can't open over the result. A visible tutorial page is the exception and can always be closed.
bool GameScreenController::AnswersBackKeys() const {
  if (tutorialDialogController && tutorialDialogController->isVisible) return true;
  if (!optionsDialogController) return false;
  if (GEM::state == GEM::GameStateGameOverWin) return false;
  return !(endLevelDialogController && endLevelDialogController->IsVisible()) &&
         !(lostLevelDialogController && lostLevelDialogController->IsVisible());
}

bool GameScreenController::HoldsTheClock() const {
  return (optionsDialogController && optionsDialogController->IsVisible()) ||
         (tutorialDialogController && tutorialDialogController->isVisible);
}

void GameScreenController::HandleButtonClick(GenericButton* button) {
  // A null button gives an empty name, which matches no branch and is only logged.
  const std::string name = button ? button->object().name() : std::string();
  if (name == "BackButton") LoadingScreenController::LoadThroughLoadingScene("TitleScene");
  // Only the level number moves on here; this method loads no scene for Continue.
  if (name == "ContinueLevelButton") ++LevelManager::levelNo;
  // The state test keeps the button from opening the options before the game has started or after
  // it has ended.
  if (name == "OptionsButton" && optionsDialogController &&
      !optionsDialogController->IsVisible() && GEM::state == GEM::GameStatePlaying) {
    if (gameController) gameController->GamePauseEnable();
    optionsDialogController->Show(true);
    ShowBannerAd(true);
    GEM::TriggerGamePause();
  }
  if (name == "QuitButton") LoadingScreenController::LoadScene("TitleScene");
  eng::Log::info("GamsScreenController::HandleButtonClick {}", name);
}

// ---- tutorials ---------------------------------------------------------------------------

void GameScreenController::ShowTutorial(std::string sectionName) {
  eng::Prefs::setInt(pref_keys::kHasSeenTutorialPrefix + sectionName, 1);
  if (!tutorialDialogController) return;
  tutorialDialogController->Show(true, false, sectionName);
  Pause();
}

void GameScreenController::ShowOneTimeOnlyTutorial(std::string sectionName) {
  // A section without a stored value reads as 0, meaning not yet seen. ShowTutorial stores the 1,
  // so a section opened through it directly isn't shown again here either.
  if (eng::Prefs::getInt(pref_keys::kHasSeenTutorialPrefix + sectionName, 0) != 0) return;
  ShowTutorial(std::move(sectionName));
}

// ---- the end of the level ------------------------------------------------------------------

void GameScreenController::HideKeypadButtons() {
  // Were the flag left set by a dialog that was open at that moment, keepControlsOutOfDialogs
  // would switch the pad on again once nothing covers the game.
  keypadHiddenForDialog_ = false;  // for good: nothing brings it back
  if (eng::SceneObject* keypad = keypad_.get()) keypad->setActive(false);
}

// Wider than dialogVisible: it also counts the pause text and asks the options, won and lost
// dialogs one by one.
bool GameScreenController::DialogCoversTheGame() const {
  return GenericDialogController::isDialogVisible || (optionsDialogController && optionsDialogController->IsVisible()) ||
         (lostLevelDialogController && lostLevelDialogController->IsVisible()) ||
         (endLevelDialogController && endLevelDialogController->IsVisible()) ||
         (tutorialDialogController && tutorialDialogController->isVisible) ||
         (pausedText && pausedText->activeSelf());
}

void GameScreenController::keepControlsOutOfDialogs() {
  // The pad drawn over a dialog would look like a part of it, and a finger on
  // it would fly the ship behind the dialog. Only a pad this screen hid comes
  // back (pointer mode and the win keep theirs away), and the keypad toggle's
  // choice inside it is left as the player made it.
  const bool covered = DialogCoversTheGame();
  eng::SceneObject* keypad = keypad_.get();
  // The flag makes each change happen once. A pad that was already off leaves it false, so closing
  // the dialog doesn't switch that pad on.
  if (covered && !keypadHiddenForDialog_) {
    if (!keypad || !keypad->activeSelf()) return;
    keypad->setActive(false);
    keypadHiddenForDialog_ = true;
  } else if (!covered && keypadHiddenForDialog_) {
    keypadHiddenForDialog_ = false;
    if (keypad) keypad->setActive(true);
  }
}

void GameScreenController::OnGameOverWin() {
  eng::Log::info("GameScreenCOntroller::GameOverWin");
  HideKeypadButtons();
  if (optionsDialogController && optionsDialogController->IsVisible()) optionsDialogController->Show(false);
  eng::Log::info("GameScreenController::ShowGameWinScreen");
  setActive(optionsButton, false);
  // A win may arrive while the level is paused, so the pause state and the clock are reset before
  // the won dialog opens.
  isPaused = false;
  HideBannerAd();
  eng::Time::setTimeScale(1);

  const int level = LevelManager::levelNo;
  const int activated = EnemyScript::numOfEnemiesCreated;
  const int destroyed = EnemyScript::numOfEnemiesDestroyedByPlayer;
  const int stars = StarsFor(activated, destroyed);
  eng::Log::info("GameScreenController enemies activated={} destroyed={} stars={}", activated, destroyed, stars);
  const int score = gameController ? gameController->GetTotalScore() : 0;
  // Read before the new score is stored below; afterwards it would already hold this run's score,
  // and the dialog would have no earlier best to compare with.
  const int best = LevelManager::GetBestScore(level);
  // The HUD counts a big gain (the boss) up for seconds; behind the won dialog it
  // shows the total the dialog counts to.
  if (UiScoreScript* hud = eng::World::findObjectOfType<UiScoreScript>()) {
    // The total is set before the direct update, so that the HUD shows it at once.
    hud->scoreGet = score;
    hud->UpdateScoreEntryDirect();
  }

  if (endLevelDialogController) {
    endLevelDialogController->Show(true, false);
    endLevelDialogController->StartCounting(score, best, 0, stars);
  }
  setActive(pausedText, false);

  // A new high score earned with 1 star on a level that holds 3 stores the score and keeps the 3.
  if (LevelManager::IsHighScore(level, score)) {
    LevelManager::SaveIfHighScore(level, score);
    // Stars never go down.
    LevelManager::SetNumberOfStars(level, std::max(stars, LevelManager::GetNumberOfStars(level)));
  }
  LevelManager::SetBeaten(level);
  // This and the beaten mark don't depend on the score, so any win opens the next level. The save
  // comes last to take in all the values written above.
  LevelManager::SetUnlocked(level + 1);
  eng::Prefs::save();
}

void GameScreenController::ShowGameLostScreen() {
  eng::Log::info("GameScreenController::ShowGameLostScreen");
  if (optionsDialogController && optionsDialogController->IsVisible()) optionsDialogController->Show(false);
  // The dialog opens after a delay of 1, but an open options dialog is closed at once so that it
  // doesn't stay over the lost game.
  invoke("OpenLostLevelDialog", 1);
}

void GameScreenController::OpenLostLevelDialog() {
  setActive(optionsButton, false);
  if (lostLevelDialogController) lostLevelDialogController->Show(true, false, "");
}

void GameScreenController::YesNoDialogClosed() { LoadingScreenController::LoadThroughLoadingScene("TitleScene"); }

void GameScreenController::OnExitButtonClicked() {
  eng::Log::info("OnExitButtonClicked");
  Util::CustomApplicationQuit();
}

}  // namespace starlane
