/*
 * Drives the title screen by button names and by which board objects are active. A click reaches
 * HandleButtonClick, which compares the button's object name and starts a board, a dialog, a
 * service call or the exit. Opening the level grid and returning to the main board take two steps:
 * a fade that starts at once and a named message that swaps the boards after kSwapDelay; help and
 * info open without that delay. The main board forwards its clicks to the title screen, and the
 * level grid calls GotoMainMenu on it to go home.
 */
#include "ui/title_screen_controller.h"

#include "ads/consent_dialog_controller.h"
#include "audio/sound_fx_manager.h"
#include "effects/sprite_fader_script.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "services/game_services_manager.h"
#include "services/game_services_proxy.h"
#include "engine/motion/tween.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/grid_layout.h"
#include "ui/help_board_controller.h"
#include "ui/info_board_controller.h"
#include "ui/options_dialog_controller.h"
#include "ui/scrolling_plane.h"
#include "ui/util.h"
#include "ui/world_button.h"
#include "ui/small_dialogs.h"

namespace starlane {

// These are the two methods that invoke reaches by name after the swap delay, so renaming one
// means changing the strings in ShowLevelSelectBoard or GotoMainMenu as well.
STARLANE_MESSAGES(TitleScreenController, STARLANE_MSG(ShowLevelSelectBoardAfterFade),
                  STARLANE_MSG(ShowMainMenuAfterFade))

namespace {

void titleClickSound() {
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
}

bool titleEscapePressed() { return eng::Input::getKeyDown("escape"); }

// Clears the old highlights before choosing the preferred button, so a previously focused one does
// not stay lit beside it. With no ButtonController on the board, or no preferred button, the focus
// is left as it was.
void focusBoardButton(eng::Component& board, const eng::Ref<GenericButton>& preferred) {
  if (auto* buttons = board.getComponent<ButtonController>(); buttons && preferred) {
    buttons->UnhighlightAll();
    buttons->SetActiveButton(preferred.get());
  }
}

}  // namespace

void TitleScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("titleBoard", &TitleScreenController::titleBoard)
      .add("levelSelectBoardController", &TitleScreenController::levelSelectBoardController)
      .add("helpBoardController", &TitleScreenController::helpBoardController)
      .add("infoBoardController", &TitleScreenController::infoBoardController)
      .add("spriteFaderScript", &TitleScreenController::spriteFaderScript);
}

void TitleScreenController::onCreate() {
  eng::Log::info("TitleScreenController::Awake");
  CreateScreen();
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->StopAllSounds();
  if (spriteFaderScript) spriteFaderScript->FadeOut();
  // Held as the generic dialog type, so the places that open or hide it cast it back to
  // OptionsDialogController first; with no such dialog in the scene the cast gives null and the
  // call is skipped.
  optionsDialogController = eng::World::findObjectOfType<OptionsDialogController>();
  // It hides itself before its first frame, as every message dialog does.
  if (eng::SceneObject* dialog = eng::World::find("CantLoginToGameServiceslDialog"))
    cantLoginToGameServiceslDialog = dialog->getComponent<MessageDialogController>();
  globalMusicVolume = eng::Prefs::getFloat(pref_keys::kMusicVolume, 1.0f);
}

void TitleScreenController::onStart() {
  // A level left from its paused end dialog hands over a stopped clock; the
  // boards' fades and swaps run on game time.
  eng::Time::setTimeScale(1);
  StartScreen();
  // Both values are static and shared by the dialogs, so they can carry over from the scene
  // before. A leftover true would make onUpdate ignore Escape on this screen.
  GenericDialogController::isDialogVisible = false;
  GenericDialogController::currentlyVisibleDialog = {};
  if (auto* options = dynamic_cast<OptionsDialogController*>(optionsDialogController.get())) options->Show(false);
  ShowBannerAd(true);
  eng::Log::info("disabling gameservices related buttons");
  // The three start hidden whatever the scene says, so with no services manager they stay that
  // way.
  for (const char* name : {"LoginGameServiceButton", "LeaderboardButton", "AchievementButton"})
    if (eng::SceneObject* o = eng::World::find(name)) o->setActive(false);
  // The manager shows the ones that fit: the login button while signed out
  // (how a new player signs in), the boards after a confirmed sign-in.
  if (GameServicesManager* services = GameServicesManager::GetInstance()) services->ShowButtonsForState();
  listenToSignIn(true);
  if (infoBoardController) infoBoardController->object().setActive(false);
  showTitleBoard(true);
}

// Escape counts on the frame it goes down. While the fade back to the main board runs, the old
// board is still active, so a second press lands in GotoMainMenu again and is ignored there
// instead of quitting the game.
void TitleScreenController::onUpdate() {
  Super::onUpdate();
  if (!titleEscapePressed()) return;
  if (GenericDialogController::isDialogVisible) return;  // the dialog closes itself
  // The info board too: Escape there leaving the game would surprise anyone.
  if (LevelSelectBoardShown() || HelpBoardShown() || InfoBoardShown())
    GotoMainMenu();
  else
    Quit();
}

// Names are compared whole, except that anything containing "PrivacyPolicy" opens the policy, so
// "PrivacyPolicyButton" and "PrivacyPolicyIcon" would both do. A name that matches nothing is
// logged and otherwise ignored.
void TitleScreenController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  eng::Log::info("TitleScreenController::HandleButtonClick button.name={}", name);
  if (name == "PlayButton") {
    ShowLevelSelectBoard();
    titleClickSound();
  } else if (name == "OptionsButton") {
    if (auto* options = dynamic_cast<OptionsDialogController*>(optionsDialogController.get())) options->Show(true);
  } else if (name == "HelpButton" || name == "HelpIcon") {
    titleClickSound();
    ShowHelpBoard();
  } else if (name == "InfoIcon" || name == "InfoButton") {
    titleClickSound();
    ShowInfoBoard();
  } else if (name == "LoginGameServiceButton") {
    // Set before the call, so that a failure reported while the call is still running already
    // counts as an answer to the player.
    signInAsked_ = true;
    if (GameServicesManager* services = GameServicesManager::GetInstance()) services->OnLoginButtonClicked();
  } else if (name == "LeaderboardButton") {
    if (GameServicesManager* services = GameServicesManager::GetInstance()) services->OnLeaderboardButtonClicked();
  } else if (name == "AchievementButton") {
    if (GameServicesManager* services = GameServicesManager::GetInstance()) services->OnAchievementButtonClicked();
  } else if (name == "GDPRButton") {
    OnGDPRButtonClicked();
  } else if (name.find("PrivacyPolicy") != std::string::npos) {
    titleClickSound();
    // The click sounds either way, but the policy does not open while the consent dialog is up.
    if (!GDPRDialogController::isVisible) OpenPrivacyPolicy();
  } else if (name == "QuitButton" || name == "QuitIcon") {
    eng::Log::info("QuitButton clicked");
    titleClickSound();
    Quit();
  }
}

// The callbacks capture this object, so they must be gone before it is; a later sign-in result
// would otherwise call into a destroyed controller.
void TitleScreenController::onDestroy() {
  listenToSignIn(false);
  Super::onDestroy();
}

// Either way it first removes the handlers registered under this object, so calling it twice with
// true still leaves one of each. Without a manager or a proxy there is nothing to listen to and it
// returns.
void TitleScreenController::listenToSignIn(bool on) {
  GameServicesManager* services = GameServicesManager::GetInstance();
  GameServicesProxy* proxy = services ? services->gameServiceProxy.get() : nullptr;
  if (!proxy) return;
  // The service outlives the title: the title takes its callbacks away when it goes.
  proxy->OnSignInFailedEvent.remove(this);
  proxy->OnSignInSucceededEvent.remove(this);
  if (!on) return;
  // Both outcomes clear signInAsked_, so one press of the button accounts for at most one failure
  // dialog; a later failure needs a new press to be shown.
  proxy->OnSignInFailedEvent.add(this, [this] {
    if (signInAsked_) OnGameServicesSignInFailed();
    signInAsked_ = false;
  });
  proxy->OnSignInSucceededEvent.add(this, [this] { signInAsked_ = false; });
}

void TitleScreenController::OnGameServicesSignInFailed() {
  if (!cantLoginToGameServiceslDialog) return;
  cantLoginToGameServiceslDialog->Show(true, false);
  eng::SceneObject* dialog = &cantLoginToGameServiceslDialog->object();
  // Ends a bounce still running from an earlier failure, so that two tweens do not drive the same
  // scale at once.
  eng::Tween::stopAll(dialog);
  eng::Tween::punchScale(dialog, {0.3f, 0.3f, 0.3f}, 6);
}

void TitleScreenController::fade() {
  if (spriteFaderScript) spriteFaderScript->FadeInThenOut();
}

// Showing the board also puts the focus back on its active button; hiding it touches no focus.
void TitleScreenController::showTitleBoard(bool shown) {
  if (!titleBoard) return;
  titleBoard->setActive(shown);
  if (shown)
    if (auto* board = titleBoard->getComponent<TitleBoardController>()) focusBoardButton(*board, board->activeButton);
}

// The main board stays active until the delayed message arrives, so the swap itself happens behind
// the fade.
void TitleScreenController::ShowLevelSelectBoard() {
  fade();
  invoke("ShowLevelSelectBoardAfterFade", kSwapDelay);
}

void TitleScreenController::ShowLevelSelectBoardAfterFade() {
  showTitleBoard(false);
  if (levelSelectBoardController) levelSelectBoardController->Show();
}

void TitleScreenController::HideLevelSelectBoard() {
  if (levelSelectBoardController) levelSelectBoardController->Hide();
  showTitleBoard(true);
}

void TitleScreenController::ShowHelpBoard() {
  showTitleBoard(false);
  if (helpBoardController) helpBoardController->Show();
}

// The help board is hidden only if it is up, but the main board is shown in either case, which
// lets ShowMainMenuAfterFade call this without knowing which board was open.
void TitleScreenController::HideHelpBoard() {
  if (HelpBoardShown()) helpBoardController->Hide();
  showTitleBoard(true);
}

void TitleScreenController::ShowInfoBoard() {
  showTitleBoard(false);
  if (infoBoardController) infoBoardController->Show();
}

void TitleScreenController::HideInfoBoard() {
  if (InfoBoardShown()) infoBoardController->Hide();
  showTitleBoard(true);
}

void TitleScreenController::GotoMainMenu() {
  // The pending message itself marks the trip as under way, so no separate flag has to be kept in
  // step with it.
  if (isInvoking("ShowMainMenuAfterFade")) return;
  fade();
  invoke("ShowMainMenuAfterFade", kSwapDelay);
}

// Runs all three hides whichever board was open; each also shows the main board, and repeating
// that is harmless. The level grid's Hide runs even when the grid was not up, so the banner is
// asked for on a return from help or info too.
void TitleScreenController::ShowMainMenuAfterFade() {
  HideInfoBoard();
  HideHelpBoard();
  HideLevelSelectBoard();
}

void TitleScreenController::Quit() { Util::CustomApplicationQuit(); }

// Reads the board's own active flag, so there is no second record of the current board to keep up
// to date. A board that is not set counts as not shown; the next two tests work the same way.
bool TitleScreenController::LevelSelectBoardShown() const {
  return levelSelectBoardController && levelSelectBoardController->object().activeSelf();
}

bool TitleScreenController::HelpBoardShown() const {
  return helpBoardController && helpBoardController->object().activeSelf();
}

bool TitleScreenController::InfoBoardShown() const {
  return infoBoardController && infoBoardController->object().activeSelf();
}

// ---- the main board ------------------------------------------------------------------

void TitleBoardController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("screenController", &TitleBoardController::screenController);
}

void TitleBoardController::onStart() {
  ActivateButtonController();
  recordScreenSize();
}

void TitleBoardController::HandleButtonClick(GenericButton* button) {
  // Without a screen controller the click is dropped.
  if (screenController) screenController->HandleButtonClick(button);
}

// ---- the level grid ------------------------------------------------------------------

void LevelSelectBoardController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("screenController", &LevelSelectBoardController::screenController)
      .add("headerText", &LevelSelectBoardController::headerText)
      .add("cantPlayLevelDialog", &LevelSelectBoardController::cantPlayLevelDialog)
      .add("worldScrollingPanel", &LevelSelectBoardController::worldScrollingPanel);
}

void LevelSelectBoardController::onCreate() {
  // Read once, when the board is created, and written to the label at that point: a total of 42
  // shows as "TOTAL 42".
  totalScore = LevelManager::GetTotalScore();
  if (eng::SceneObject* t = object().find("WorldScrollingPlane/Anchor1/TotalScore"))
    if (auto* text = t->getComponent<eng::TextMesh>()) text->text = "TOTAL " + std::to_string(totalScore);
}

void LevelSelectBoardController::onStart() {
  // A static shared by the world buttons, so each of them can reach this board's dialog without a
  // reference of its own.
  WorldButton::cantPlayLevelDialog = cantPlayLevelDialog;
  if (auto* buttons = getComponent<ButtonController>())
    buttons->AddButtons(object().findChild("WorldScrollingPlane"));
  // A grid that starts active in the scene hides itself on its first start. If Show came first, it
  // has already set started_, and the board the player just opened stays visible.
  if (!started_) {
    started_ = true;
    object().setActive(false);
  }
}

void LevelSelectBoardController::Show() {
  // The count is raised before the test, so visits one to three pass and the fourth makes it 4,
  // resets it to 0 and asks for an interstitial; the next one comes on the eighth visit.
  if (++numberOfTimesShown > 3) {
    numberOfTimesShown = 0;
    ShowInterstitial();
  }
  object().setActive(true);
  started_ = true;
  // True only during this call, which is how AdjustPositions tells the start of a visit from a
  // refit of the window.
  showing_ = true;
  AdjustPositions();
  showing_ = false;
  ActivateButtonController();
  // The focus a visit starts with stays where the restored scroll put it.
  auto* buttons = getComponent<ButtonController>();
  lastFocus_ = buttons ? buttons->activeButton.get() : nullptr;
}

void LevelSelectBoardController::Hide() {
  // Undoes the HideBannerAd that AdjustPositions makes for the grid.
  if (auto* title = eng::World::findObjectOfType<TitleScreenController>()) title->ShowBannerAd(true);
  object().setActive(false);
}

void LevelSelectBoardController::AdjustPositions() {
  HideBannerAd();  // the grid needs the whole screen
  // The camera is fitted first because the grid layout below is given the same camera and has to
  // work from the fitted view.
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  eng::SceneObject* plane = worldScrollingPanel ? &worldScrollingPanel->object() : nullptr;
  if (eng::Camera* camera = eng::Camera::main())
    ApplyGridLayout(object().findInDescendants("WorldScrollingPlaneTopBar"), showing_ ? plane : nullptr,
                    object().findInDescendants("WorldScrollingPlaneBottomBar"), *camera);
  if (worldScrollingPanel && showing_) worldScrollingPanel->AdjustPositions();
  recordScreenSize();
}

// Acts only when the focused button differs from the one seen last, so the player can scroll
// freely while the focus stays put. lastFocus_ is only compared, never followed, so it does no
// harm if that button is gone.
void LevelSelectBoardController::keepFocusInView() {
  auto* buttons = getComponent<ButtonController>();
  const GenericButton* focus = buttons ? buttons->activeButton.get() : nullptr;
  if (focus == lastFocus_) return;
  // Stored before the early returns, so a focus change made by a tap is used up here and does not
  // scroll the grid once the finger is lifted.
  lastFocus_ = focus;
  // A tap moves no focus the player needs to see; the keys do.
  if (!focus || Util::isTouchDetected || !worldScrollingPanel) return;
  // Buttons that are not direct children of the scrolling plane, such as ones in the bars, do not
  // move with it, so there is nothing to scroll for them.
  if (focus->object().parent() != &worldScrollingPanel->object()) return;
  constexpr float kHalfCell = 0.36f;  // a level's button with its stars and score below it
  const float y = focus->transform().position().y;
  // The band reaches half a cell each way: a button at y 2 asks for 1.64 to 2.36 to be in view.
  worldScrollingPanel->ScrollToShow(y - kHalfCell, y + kHalfCell);
}

// The header stays until the plane is more than half a unit above its top position: with a top of
// 1 it still shows at 1.5 and is gone beyond that.
void LevelSelectBoardController::onUpdate() {
  Super::onUpdate();
  // The header makes way for the grid once it is scrolled up.
  if (headerText && worldScrollingPanel)
    headerText->setActive(worldScrollingPanel->transform().position().y <= worldScrollingPanel->v3TopPos.y + 0.5f);
  keepFocusInView();
  // Only the keys wait for a dialog to close; the header and the focus scroll above are kept up to
  // date beneath it.
  if (GenericDialogController::isDialogVisible) return;
  if (eng::Input::getKeyDown("home") || eng::Input::getKeyDown("menu"))
    if (screenController) screenController->GotoMainMenu();
}

void LevelSelectBoardController::HandleButtonClick(GenericButton* button) {
  if (button->object().name() == "HomeButton") {
    titleClickSound();
    if (screenController) screenController->GotoMainMenu();
  }
}

void TitleScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  ScreenController::AdjustPositions();
}

}  // namespace starlane
