/*
 * Sets up the level grid scene and routes its input. onCreate finds the top bar and lays out the
 * bars, then onStart resets shared dialog state, collects pages and level buttons and connects the
 * button controller. Page turning goes from HandleButtonClick through GotoPage to the swiping
 * plane, and onUpdate copies the plane's target back into activePageNumber. Page numbers count
 * from 1 while the plane's indices count from 0, so each crossing between them adds or subtracts
 * one.
 */
#include "ui/world_select_screen_controller.h"

#include "engine/render/camera.h"
#include "ui/util.h"
#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "progress/level_manager.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/grid_layout.h"
#include "ui/loading_screen_controller.h"
#include "ui/scrolling_plane.h"
#include "ui/small_dialogs.h"
#include "ui/swiping_plane.h"
#include "ui/world_button.h"

#include <algorithm>
#include <string>

namespace starlane {

// onStart schedules this method by its name as a string, so the two spellings have to match.
STARLANE_MESSAGES(WorldSelectScreenController, STARLANE_MSG(ShowLevelSelectSectionAds))

namespace {

bool isAnchorName(const std::string& name) {
  // Leaves one or two characters after the six of "Anchor", so the number stays small.
  if (name.rfind("Anchor", 0) != 0 || name.size() == 6 || name.size() > 8) return false;
  const std::string digits = name.substr(6);
  // Checking for digits first keeps std::stoi from throwing on a name such as "AnchorX".
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int n = std::stoi(digits);
  // Rejects "Anchor0" and "Anchor00"; "Anchor07" passes as 7.
  return n >= 1 && n <= 99;
}

void goToTitle() { LoadingScreenController::LoadThroughLoadingScene("TitleScene"); }

}  // namespace

void WorldSelectScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("cantPlayLevelDialog", &WorldSelectScreenController::cantPlayLevelDialog)
      .add("swipingPlane", &WorldSelectScreenController::swipingPlane)
      .add("headerText", &WorldSelectScreenController::headerText)
      .add("worldScrollingPanel", &WorldSelectScreenController::worldScrollingPanel);
}

void WorldSelectScreenController::onCreate() {
  CreateScreen();
  // layOut passes this reference on, so the top bar must be found before it runs.
  worldScrollingPanelTopBar = eng::World::find("WorldScrollingPlaneTopBar");
  layOut();
}

void WorldSelectScreenController::layOut() {
  if (eng::Camera* camera = eng::Camera::main())
    ApplyGridLayout(worldScrollingPanelTopBar.get(), eng::World::find("WorldScrollingPlane"),
                    eng::World::find("WorldScrollingPlaneBottomBar"), *camera);
}

void WorldSelectScreenController::onStart() {
  StartScreen();
  // Music that is already playing continues; the default starts only when there is no current
  // clip.
  if (MusicManager* music = MusicManager::mInstance.get(); music && !music->GetPlayingAudioClip())
    music->SwapToDefaultMusic();
  // -1 names no level; WorldButton::DoneZoomOut replaces it when a locked level is tapped.
  LevelManager::clickedLevelButtonNumber = -1;
  yesNoDialogController = eng::World::findObjectOfType<YesNoDialogController>();
  if (yesNoDialogController) yesNoDialogController->SlideToHide();
  // These two are static and may still describe a dialog from an earlier scene, so they are
  // cleared here.
  GenericDialogController::isDialogVisible = false;
  GenericDialogController::currentlyVisibleDialog = {};
  // Counted afresh from the anchors in the scene; HandleButtonClick uses the total as the limit
  // for Next.
  pageCount = 0;
  for (eng::SceneObject* item : eng::World::findAllWithTag("Item"))
    if (isAnchorName(item->name())) ++pageCount;
  if (eng::SceneObject* message = eng::World::find("MessageDialog")) {
    messageDialog = message->getComponent<GenericDialogController>();
    if (messageDialog) messageDialog->SlideToHide();
  }
  levelButtons.clear();
  for (eng::SceneObject* b : eng::World::findAllWithTag("LevelButton")) levelButtons.emplace_back(b);
  // Level buttons read the dialog from this static reference; while it is empty, a tap on a locked
  // level ends without a message.
  WorldButton::cantPlayLevelDialog = cantPlayLevelDialog;
  ActivateButtonController();
  if (buttonController) {
    buttonController->AddButtons(eng::World::find("WorldScrollingPlane"));
    if (activeButton) buttonController->SetActiveButton(activeButton.get());
  }
  if (swipingPlane) swipingPlane->TurnPages(0);  // settle on the first page, so Next has one to leave
  invoke("ShowLevelSelectSectionAds", 1);
}

void WorldSelectScreenController::ShowLevelSelectSectionAds() {
  SetupAds();
  // The counter is static and so outlasts this component: visits 3, 6 and 9 ask for an
  // interstitial. It is raised only when this delayed call runs.
  if (++numberOfTimesThisScreenHasBeenVisited % 3 == 0) ShowInterstitial();
  ShowBannerAd(true);
}

void WorldSelectScreenController::onUpdate() {
  Super::onUpdate();
  // The keys' jumps from the back button go into the page that shows.
  if (swipingPlane && swipingPlane->itemCount() > 0) activePageNumber = std::max(swipingPlane->targetItemIndex, 0) + 1;
  // The header shows while the panel is at or below its top position and disappears once it has
  // scrolled above it.
  if (headerText && worldScrollingPanel)
    headerText->setActive(worldScrollingPanel->transform().position().y <= worldScrollingPanel->v3TopPos.y);
  if (eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("home") || eng::Input::getKeyDown("menu"))
    goToTitle();
}

WorldButton* WorldSelectScreenController::GetLevelButton(int levelNumber) const {
  const std::string name = std::to_string(levelNumber);
  // Compares object names with the decimal number, so a button must be named "7", not "07". Empty
  // references are skipped.
  for (const auto& b : levelButtons)
    if (b && b->name() == name) return b->getComponent<WorldButton>();
  return nullptr;
}

void WorldSelectScreenController::GotoPage(int pageNumber) {
  activePageNumber = pageNumber;
  eng::Log::info("GotoPage {}", pageNumber);
  // The page buttons turn the pager; recording the page alone would leave them doing nothing.
  if (swipingPlane && swipingPlane->itemCount() > 0)
    swipingPlane->TurnPages(pageNumber - 1 - std::max(swipingPlane->currentItemIndex, 0));
}

void WorldSelectScreenController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  if (name == "ClosePictureInfoDialogButton") {
    if (worldScrollingPanel) worldScrollingPanel->object().setActive(true);
    if (worldScrollingPanelTopBar) worldScrollingPanelTopBar->setActive(true);
  } else if (name == "BackButton" || name == "HomeButton") {
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
    goToTitle();
  } else if ((name == "NextButton" || name == "PrevButton") && swipingPlane) {
    const int current = swipingPlane->currentItemIndex;
    // Next wants index + 1, which is page current + 2. With three pages, index 0 goes to page 2
    // and index 2 stays on page 3. For Prev, page current is already the one before: index 2 goes
    // to page 2, and indices 0 and 1 go to page 1.
    const int page = name == "NextButton" ? std::min(current + 2, std::max(pageCount, 1))
                                          : (current < 2 ? 1 : current);
    GotoPage(page);
    button->Unhighlight();
  }
}

int WorldSelectScreenController::LevelFromBackButton(Direction direction, int page) {
  // Each page holds ten levels: on page 2, Down gives 11, Left and Up give 16, and Right gives 20.
  // Any page other than 1 and 2 uses base 20.
  const int base = page == 1 ? 0 : page == 2 ? 10 : 20;
  switch (direction) {
    case Direction::Left:
    case Direction::Up: return base + 6;
    case Direction::Right: return base + 10;
    case Direction::Down: return base + 1;
  }
  return base + 1;
}

bool WorldSelectScreenController::focusFromBackButton(GenericButton* button, Direction direction) {
  if (!button) return false;
  const std::string& name = button->object().name();
  if (name != "BackButton" && name != "HomeButton") return false;
  // The page comes from activePageNumber, which onUpdate keeps current. If no button has that
  // number, the focus stays put, yet the result is still true.
  if (WorldButton* target = GetLevelButton(LevelFromBackButton(direction, activePageNumber)); target && buttonController)
    buttonController->SetActiveButton(target);
  return true;
}

// The four overrides differ only in direction; they return false for buttons other than Back and
// Home.
bool WorldSelectScreenController::HandleTabbingLeft(GenericButton* b) { return focusFromBackButton(b, Direction::Left); }
bool WorldSelectScreenController::HandleTabbingRight(GenericButton* b) { return focusFromBackButton(b, Direction::Right); }
bool WorldSelectScreenController::HandleTabbingUp(GenericButton* b) { return focusFromBackButton(b, Direction::Up); }
bool WorldSelectScreenController::HandleTabbingDown(GenericButton* b) { return focusFromBackButton(b, Direction::Down); }

void WorldSelectScreenController::AdjustPositions() {
  // The viewport is set before layOut because the grid layout works from this same main camera.
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  layOut();
  ScreenController::AdjustPositions();
}

}  // namespace starlane
