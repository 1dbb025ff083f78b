/*
 * Runs a level list whose buttons are scene objects named after their level numbers. The screen's
 * onStart fits the view, places the bars and marks each button locked or open, and it hands the
 * shared dialog to the button class. A press is counted in onPointerDown and acted on in
 * DoneZoomOut, which either shows that dialog or stores the level number and loads the loading
 * scene. A separate small controller counts down a few updates and then opens the list.
 */
#include "ui/level_select_screen_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/grid_layout.h"
#include "ui/util.h"

#include <charconv>
#include <string>

namespace starlane {

namespace {

// The whole name has to be a number: "12" gives 12, while "12a", an empty name or a value too
// large for int gives 0. The check on end is what rejects trailing characters, since from_chars
// alone stops at them and reports success.
int numberFromName(const std::string& name) {
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

float halfHeight(const eng::SceneObject& o) { return ColliderHeight(o) / 2; }

void setText(eng::SceneObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<eng::TextMesh>()) t->text = text;
}

}  // namespace

// ---- the list -----------------------------------------------------------------------

void LevelSelectScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("cantPlayLevelDialog", &LevelSelectScreenController::cantPlayLevelDialog);
}

void LevelSelectScreenController::onStart() {
  Util::FitAspectRatio(10, 14, eng::Camera::main());
  if (eng::Camera* cam = eng::Camera::main()) {
    const float a = cam->viewportToWorldPoint({0, 0, 0}).y;
    const float b = cam->viewportToWorldPoint({0, 1, 0}).y;
    eng::SceneObject* bottomBar = eng::World::find("LevelScrollingPlaneBottomBar");
    eng::SceneObject* topBar = eng::World::find("LevelScrollingPlaneTopBar");
    eng::SceneObject* plane = eng::World::find("LevelScrollingPlane");
    if (bottomBar) PlaceY(bottomBar, a + halfHeight(*bottomBar));
    PlaceY(topBar, b);
    // The top bar is centred on the view's edge, so only its lower half takes room. With b 7, a
    // bar 2 high and a plane 10 high, the centre is 7 - (1 + 5) = 1, and the plane's top meets the
    // bar's underside at 6.
    if (plane) PlaceY(plane, b - ((topBar ? halfHeight(*topBar) : 0) + halfHeight(*plane)));
    PlaceY(cantPlayLevelDialog.get(), b + (a - b) / 2);
  }
  eng::Log::info("lastLevelBeaten={}", kLastLevelBeaten);
  for (eng::SceneObject* o : eng::World::findAllWithTag("LevelButton")) {
    const int n = numberFromName(o->name());
    auto* button = o->getComponent<LevelButton>();
    eng::SceneObject* lock = o->findChild("LockIcon");
    // With kLastLevelBeaten at 10 the limit is 12: level 12 is open and level 13 is locked.
    if (IsLockedInList(n)) {
      setText(o->findChild("ScoreText"), "");
      if (lock) lock->setActive(true);
      if (button) button->isLocked = true;
      // The reference is static, so one assignment serves all the buttons; repeating it for each
      // locked one changes nothing.
      LevelButton::cantPlayLevelDialog = cantPlayLevelDialog;
    } else {
      setText(o->findChild("ScoreText"), "100");
      if (lock) lock->setActive(false);
      if (button) button->isLocked = false;
    }
  }
  if (cantPlayLevelDialog) cantPlayLevelDialog->setActive(false);
  ActivateButtonController();
}

void LevelSelectScreenController::onUpdate() {
  Super::onUpdate();
  if (eng::Input::getKeyDown("escape")) LoadingScreenController::LoadScene("TitleScene");
}

void LevelSelectScreenController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  if (name == "BackButton") {
    LoadingScreenController::LoadScene("TitleScene");
  } else if (name == "CloseButton" && cantPlayLevelDialog) {
    cantPlayLevelDialog->setActive(false);
  }
}

// ---- its buttons ----------------------------------------------------------------------

void LevelButton::onStart() {
  RubberButton::onStart();
  setText(object().findChild("Text"), object().name());
  // Only the number and the press count are set here. isLocked belongs to the screen's onStart, so
  // the two can run in either order.
  levelNo = numberFromName(object().name());
  clickCount = 0;
}

void LevelButton::onPointerDown() {
  ++clickCount;
  RubberButton::onPointerDown();
}

void LevelButton::DoneZoomOut() {
  // The press has already been counted in onPointerDown. Presses 1 to 5 on a locked level end at
  // the dialog; on the sixth, 6 < 6 is false and the level opens.
  if (isLocked && clickCount < kPressesThatOpen) {
    if (eng::SceneObject* dialog = cantPlayLevelDialog.get()) {
      dialog->setActive(true);
      // Ends a punch still running from an earlier press, so that two do not work on the scale at
      // once.
      eng::Tween::stopAll(dialog);
      eng::Tween::punchScale(dialog, {0.3f, 0.3f, 0.3f}, 6);
    }
    return;
  }
  // Has to be set before the load, which takes only a scene name and carries no level.
  LevelManager::levelNo = levelNo;
  // The list names the level, not the scene: the screen before chose where it leads.
  LoadingScreenController::LoadScene("LoadingScene");
}

// ---- the loader before it ---------------------------------------------------------------

void LoadingLevelSelectorScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("counter", &LoadingLevelSelectorScreenController::counter);
}

void LoadingLevelSelectorScreenController::onStart() {
  eng::Log::info("LoadingLevelSelectorScreenController");
  StartScreen();
}

void LoadingLevelSelectorScreenController::onUpdate() {
  // Makes the load a single request: from 4, the fourth update reaches 0 and loads, and later
  // updates stop here. A counter that starts at 0 or below never loads.
  if (counter <= 0) return;
  if (--counter == 0) LoadingScreenController::LoadScene("LevelSelectScene");
}

void LevelSelectScreenController::AdjustPositions() {
  Util::FitAspectRatio(10, 14, eng::Camera::main());
  ScreenController::AdjustPositions();
}

}  // namespace starlane
