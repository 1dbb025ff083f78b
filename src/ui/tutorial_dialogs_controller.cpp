/*
 * Shows a named tutorial page over a paused game and takes it away on a tap, a trigger contact or
 * a close button. onStart gathers the children into pages, and Show then switches each by name, so
 * no page can appear before onStart has run. Show pauses the game but does not resume it; Hide
 * does that.
 */
#include "ui/tutorial_dialogs_controller.h"

#include "core/game_event_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/options_dialog_controller.h"
#include "ui/util.h"

namespace starlane {

void TutorialDialogsController::onCreate() {
  isReady = true;
  optionsDialog = eng::World::find("OptionsDialog");
}

void TutorialDialogsController::onStart() {
  for (eng::SceneObject* page : object().children()) {
    if (eng::SceneObject* tv = page->findChild("TV")) tv->setActive(Util::isTV());
    if (eng::SceneObject* other = page->findChild("NonTV")) other->setActive(!Util::isTV());
    pages.emplace_back(page);
  }
  originalScaling = transform().localScale();
  // Comes after the loop because Show can only switch off pages that are already in the list.
  Show(false, false, "");
  transformOriginalPosition = transform().position();
  if (getComponent<ButtonController>()) {
    hasButtonController = true;
    ActivateButtonController();
  }
}

void TutorialDialogsController::Show(bool shouldShow, bool /*shouldAdjustPosition*/, const std::string& pageName) {
  eng::Log::info("TutorialDialogsController::Show {}", shouldShow);
  GameEventManager::dialogIsVisible = shouldShow;
  isVisible = shouldShow;
  if (shouldShow) GameEventManager::TriggerGamePause();
  for (const auto& ref : pages) {
    eng::SceneObject* page = ref.get();
    if (!page) continue;
    const std::string& n = page->name();
    // An unknown pageName leaves just the background and the buttons; when hiding, everything in
    // the list goes off.
    page->setActive(shouldShow && (n == pageName || n == "DialogBackground" || n == "CloseButton" ||
                                   n == "CloseIcon" || n == "OptionsButton"));
  }
  timeWhenShown = eng::Time::realtimeSinceStartup();
  SetDialogVisibleFlags(shouldShow);
  ActivateButtonController();
  object().setActive(shouldShow);
}

void TutorialDialogsController::Hide() {
  Show(false, false, "");
  isVisible = false;
  GameEventManager::TriggerGameUnpause();
  GameEventManager::timeSinceLastClick = eng::Time::time();
}

void TutorialDialogsController::onPointerUp() {
  ++mouseClickCount;
  // For a page shown at 10.0, a first tap at 10.4 is only counted, while one at 11.2 closes it; a
  // second tap at 10.6 would close it too.
  if (eng::Time::realtimeSinceStartup() - timeWhenShown > 1 || mouseClickCount > 1) Hide();
}

void TutorialDialogsController::onTriggerEnter(eng::Collider2D& /*other*/) {
  if (eng::Time::realtimeSinceStartup() - timeWhenShown > 1) Hide();
}

void TutorialDialogsController::HandleButtonPreClick(GenericButton* /*button*/) {
  eng::Log::info("TutorialDialogsController::HandleButtonPreClick");
  // The squeeze of a rubber button runs on game time.
  GameEventManager::TriggerGameUnpause();
}

void TutorialDialogsController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("TutorialDialogsController HandleButtonClick");
  const std::string name = button ? button->object().name() : std::string();
  if (name == "CloseButton" || name == "CloseIcon") Hide();
  if (name == "OptionsButton") {
    // Has to come before the options dialog opens, because Show(false) clears the shared
    // dialogIsVisible flag and would otherwise do so with that dialog already up.
    Show(false, false, "");
    if (eng::SceneObject* o = optionsDialog.get())
      if (auto* options = o->getComponent<OptionsDialogController>()) options->Show(true);
  }
}

}  // namespace starlane
