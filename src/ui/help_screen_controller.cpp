/*
 * Sets up a paged help scene, keeps it fitted to the window and leads back to the title. onStart
 * fits the camera, places the objects through layOut, picks each page's text and focuses the first
 * page; AdjustPositions repeats only the fit and the placing. After that, onUpdate polls the leave
 * keys and HandleButtonClick sorts buttons by object name. The pager found in onStart is kept in
 * pages_, and without it the page buttons do nothing.
 */
#include "ui/help_screen_controller.h"

#include "audio/sound_fx_manager.h"
#include "core/url_opener.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "ui/generic_button.h"
#include "ui/generic_dialog_controller.h"
#include "ui/grid_layout.h"
#include "ui/loading_screen_controller.h"
#include "ui/swiping_plane.h"
#include "ui/util.h"

namespace starlane {

namespace {

// The pad's B button leaves this screen too.
bool helpLeaveKeyPressed() {
  return eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("joystick button 1") ||
         eng::Input::getButtonDown("BButton") || eng::Input::getKeyDown("home") || eng::Input::getKeyDown("menu");
}

}  // namespace

void HelpScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("thanksDialog", &HelpScreenController::thanksDialog).add("moreGamesUrl", &HelpScreenController::moreGamesUrl);
}

void HelpScreenController::onStart() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  // Must follow the fit: layOut reads the view's edges through the camera, and the fit decides
  // where they are.
  layOut();
  eng::SceneObject* plane = eng::World::find("HelpScrollingPlane");
  if (plane) {
    const bool tv = Util::isTV();
    for (eng::SceneObject* page : plane->children()) {
      // Children with another tag are left as the scene has them.
      if (page->tag() != "Item") continue;
      if (eng::SceneObject* t = page->findChild("TV")) t->setActive(tv);
      if (eng::SceneObject* t = page->findChild("NonTV")) t->setActive(!tv);
    }
    pages_ = plane->getComponent<SwipingPlane>();
  }
  // Hidden by name at start; their branches in HandleButtonClick matter only if something shows
  // them again.
  for (const char* name : {"ThanksButton", "MoreGamesButton"})
    if (eng::SceneObject* o = eng::World::find(name)) o->setActive(false);
  if (thanksDialog) thanksDialog->setActive(false);
  if (pages_)
    if (eng::SceneObject* first = eng::World::find("HelpScrollingPlane/1")) {
      pages_->targetItemIndex = 0;
      pages_->focusToItem(first);
    }
  ActivateButtonController();
  SetupAds();
}

void HelpScreenController::layOut() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const float a = camera->viewportToWorldPoint({0, 0, 0}).y;  // the view's bottom edge
  const float b = camera->viewportToWorldPoint({0, 1, 0}).y;  // and its top edge
  eng::SceneObject* title = eng::World::find("TitlePlane");
  // The title bar's whole height: it sits flush under the top edge.
  const float t = title ? ColliderHeight(*title) : 0;
  eng::Log::info("titleBarHeight={}", t);
  // With the top edge at 5 and a bar 1 high, the centre goes to 4.5 and the bar spans 4 to 5.
  // Without a title bar t is 0 and PlaceY ignores the null.
  PlaceY(title, b - t / 2);
  if (eng::SceneObject* bar = eng::World::find("ScrollingPlaneBottomBar")) PlaceY(bar, a + ColliderHeight(*bar) / 2);
  // The pages start where the title bar ends: with b 5, t 1 and a plane 8 high, the centre is 5 -
  // (4 + 1) = 0 and the top edge is 4.
  if (eng::SceneObject* plane = eng::World::find("HelpScrollingPlane"))
    PlaceY(plane, b - (ColliderHeight(*plane) / 2 + t));
  // The midpoint of the view: edges at -5 and 5 give 0.
  if (thanksDialog) PlaceY(thanksDialog.get(), b + (a - b) / 2);
}

void HelpScreenController::AdjustPositions() {
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  layOut();
  ScreenController::AdjustPositions();
}

void HelpScreenController::onUpdate() {
  Super::onUpdate();
  if (GenericDialogController::isDialogVisible) return;  // the dialog takes its own keys
  if (helpLeaveKeyPressed()) LoadingScreenController::LoadScene("TitleScene");
}

void HelpScreenController::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  if (name == "BackButton") {
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
    LoadingScreenController::LoadScene("TitleScene");
  } else if (name == "ThanksButton") {
    // Both the object and its dialog component may be absent; the click then does nothing.
    if (thanksDialog)
      if (auto* dialog = thanksDialog->getComponent<GenericDialogController>()) dialog->Show(true, false);
  } else if (name == "MoreGamesButton") {
    UrlOpener::OpenConfiguredUrl(moreGamesUrl);
  } else if (pages_ && (name == "NextButton" || name == "PrevButton")) {
    pages_->TurnPages(name == "NextButton" ? 1 : -1);
  }
}

}  // namespace starlane
