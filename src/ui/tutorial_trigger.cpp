/*
 * Both callbacks lead to Open, which hands sectionName to the game screen. Without a collider,
 * onUpdate polls for GameStatePlaying; with one, onUpdate returns at once and the tagged object's
 * entry decides.
 */
#include "ui/tutorial_trigger.h"

#include "core/game_event_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "ui/game_screen_controller.h"

namespace starlane {

void TutorialTrigger::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("sectionName", &TutorialTrigger::sectionName);
}

void TutorialTrigger::onUpdate() {
  if (done_ || getComponent<eng::Collider2D>()) return;
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  Open();
}

void TutorialTrigger::onTriggerEnter(eng::Collider2D& other) {
  if (!done_ && other.object().compareTag("ActivationDetector")) Open();
}

void TutorialTrigger::Open() {
  // Both callbacks test done_ before they call here, so setting it first limits the trigger to one
  // opening.
  done_ = true;
  setEnabled(false);
  if (auto* screen = eng::World::findObjectOfType<GameScreenController>()) screen->ShowOneTimeOnlyTutorial(sectionName);
}

}  // namespace starlane
