/*
 * Moves the focus between GenericButtons by keys and joystick, and presses the focused one.
 * Buttons are gathered from direct children, in onStart and AddButtons. Each frame onUpdate stands
 * aside for touch, a missing controller, another dialog or a visible ad, then turns input into at
 * most one step, carried out by move(), and looks for a confirm key. activeButton is the focus
 * these methods share; listOfButtons serves to clear highlights.
 */
#include "ui/button_controller.h"

#include "ads/ads_controller.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "ui/generic_button.h"
#include "ui/generic_dialog_controller.h"
#include "ui/util.h"

#include <cmath>

namespace starlane {

using eng::Input;

bool ButtonController::usable(const GenericButton* button) {
  return button && button->isActiveAndEnabled() && button->object().activeInHierarchy() && button->isEnabled;
}

void ButtonController::onStart() {
  for (eng::SceneObject* child : object().children())
    if (auto* button = child->getComponent<GenericButton>()) listOfButtons.emplace_back(button);
  if (!activeButton && !listOfButtons.empty()) SetActiveButton(listOfButtons.front().get());
}

void ButtonController::AddButtons(eng::SceneObject* container) {
  if (!container) return;
  for (eng::SceneObject* child : container->children())
    if (auto* button = child->getComponent<GenericButton>()) {
      listOfButtons.emplace_back(button);
      if (!activeButton) activeButton = button;
    }
}

void ButtonController::SetActiveButton(GenericButton* newActiveButton) {
  if (Util::isTouchDetected || isTouchDetected) return;
  for (const auto& b : listOfButtons)
    if (b) b->Unhighlight();
  eng::Log::info("SetActiveButton {}", newActiveButton ? newActiveButton->object().name() : std::string("none"));
  // With no controller the highlights above are still cleared, but the focus itself does not
  // change. Past this point, null clears the focus.
  if (!isControllerAvailable) return;
  activeButton = newActiveButton;
  if (newActiveButton) newActiveButton->Highlight();
}

void ButtonController::UnhighlightAll() {
  for (const auto& b : listOfButtons)
    if (b && b->object().activeInHierarchy() && b->isEnabled) b->Unhighlight();
}

GenericButton* ButtonController::FindActive(const std::vector<eng::Ref<GenericButton>>& buttons,
                                            bool shouldSetAsActive) {
  // The first usable entry wins, so list order is priority. Without shouldSetAsActive this only
  // searches.
  for (const auto& b : buttons) {
    if (!usable(b.get())) continue;
    if (shouldSetAsActive) {
      activeButton = b;
      b->Highlight();
    }
    return b.get();
  }
  return nullptr;
}

void ButtonController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("ButtonController HandleButtonClick {}", button ? button->object().name() : std::string());
}

bool ButtonController::blockedByDialog() const {
  if (!activeButton || !GenericDialogController::isDialogVisible) return false;
  GenericDialogController* dialog = GenericDialogController::currentlyVisibleDialog.get();
  if (!dialog) return false;  // the dialog is gone with its scene: nothing holds the focus
  // A button that belongs to the visible dialog still responds; any other is blocked while the
  // dialog shows.
  return activeButton->mController.get() != dialog;
}

// Needs an active button. The button's own handler is tried first, then its neighbours in that
// direction, then a second direction: up falls back to left, left to up, down to right and right
// to down.
void ButtonController::move(bool backward, bool vertical) {
  GenericButton* b = activeButton.get();
  b->Unhighlight();
  if (backward && vertical) {
    if (!b->HandleTabbingUp() && !FindActive(b->tabbingUp, true)) FindActive(b->tabbingLeft, true);
  } else if (backward) {
    if (!b->HandleTabbingLeft() && !FindActive(b->tabbingLeft, true)) FindActive(b->tabbingUp, true);
  } else if (vertical) {
    if (!b->HandleTabbingDown() && !FindActive(b->tabbingDown, true)) FindActive(b->tabbingRight, true);
  } else {
    if (!b->HandleTabbingRight() && !FindActive(b->tabbingRight, true)) FindActive(b->tabbingDown, true);
  }
  // At an edge the focus stays where it was, and stays visible.
  if (activeButton) activeButton->Highlight();
}

void ButtonController::onUpdate() {
  if (Util::isTouchDetected) {
    isTouchDetected = true;
    return;
  }
  // The first frame after touch ends clears leftover highlights once.
  if (isTouchDetected) UnhighlightAll();
  isTouchDetected = false;
  if (!isControllerAvailable) return;
  if (blockedByDialog() || AdsController::isAdVisible) return;

  float h = Input::getAxisRaw("Horizontal");
  float v = Input::getAxisRaw("Vertical");
  const float now = eng::Time::timeSinceLevelLoad();
  const float dt = now - lastJoystickMoveTime;
  auto sameSign = [](float a, float b) { return a != 0 && b != 0 && std::signbit(a) == std::signbit(b); };
  // A stick held the same way repeats at most every 0.2 s; until then the rest of the frame is
  // skipped. Letting it return to the centre stores 0, so the next push counts at once.
  if (dt < 0.2f && (sameSign(h, previousXAxisValue) || sameSign(v, previousYAxisValue))) return;
  // The stronger axis wins: h 0.9 with v 0.8 becomes a pure move to the right. Equal tilts keep
  // both, and with 0.8 on each the move goes up.
  if (std::fabs(h) > std::fabs(v)) v = 0;
  if (std::fabs(h) < std::fabs(v)) h = 0;
  previousXAxisValue = h;
  previousYAxisValue = v;

  const bool upKey = Input::getKeyDown(eng::Key::Up), downKey = Input::getKeyDown(eng::Key::Down);
  const bool backward = Input::getKeyDown(eng::Key::Left) || upKey || h < -0.75f || v > 0.75f;
  const bool forward = !backward && (Input::getKeyDown(eng::Key::Right) || downKey || h > 0.75f || v < -0.75f);
  if (backward || forward) {
    lastJoystickMoveTime = now;
    if (activeButton) {
      move(backward, backward ? (v > 0 || upKey) : (v < 0 || downKey));
      if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->joystickNavSound);
      eng::Log::info("Active button is now {}", activeButton ? activeButton->object().name() : std::string());
    }
  }

  const bool activate =
      Input::getKeyDown(eng::Key::Return) || Input::getKeyDown(eng::Key::Enter) || Input::getKeyDown(eng::Key::JoystickButton0);
  if (activate && !Util::isTouchDetected) {
    if (activeButton) {
      // Checked again because a button can be switched off after it took the focus.
      if (usable(activeButton.get())) activeButton->HandleKeyDownFromNonTouch();
    } else {
      eng::Log::info("ButtonController click detected but there's no active button");
    }
    // Restarts the repeat time, so a held stick does not move the focus right after a press.
    lastJoystickMoveTime = now;
  }
}

}  // namespace starlane
