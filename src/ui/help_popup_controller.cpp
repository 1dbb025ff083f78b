/*
 * Adds up game time each update and switches its own object off once that reaches secondsShown or
 * the player steers or fires, with the mode found in onStart deciding the text and whether a held
 * pointer counts.
 */
#include "ui/help_popup_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/text_mesh.h"

namespace starlane {

void HelpPopupController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("secondsShown", &HelpPopupController::secondsShown).add("padText", &HelpPopupController::padText);
}

void HelpPopupController::onStart() {
  // Looked up once: a "Joystick" object that appears later does not change the mode.
  padMode_ = eng::World::find("Joystick") != nullptr;
  if (auto* text = getComponent<eng::TextMesh>(); text && padMode_ && !padText.empty()) text->text = padText;
}

void HelpPopupController::onUpdate() {
  // Game time: a paused level or an open tutorial page keeps the hint up.
  shownFor_ += eng::Time::deltaTime();
  // No threshold is applied here: any nonzero axis value counts as flying.
  const bool flying = eng::Input::getAxisRaw("Horizontal") != 0 || eng::Input::getAxisRaw("Vertical") != 0 ||
                      eng::Input::getButton("Fire1") || (padMode_ && eng::Input::state().pointerHeld());
  if (shownFor_ >= secondsShown || flying) object().setActive(false);
}

}  // namespace starlane
