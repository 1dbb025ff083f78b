/*
 * Moves a board between the middle and its resting place below, keeping its z. Each move first
 * stops the running tweens, so an unfinished rise can't pull a hidden or newly placed board away.
 */
#include "ui/sliding_board_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"

namespace starlane {

void SlidingBoardController::Show() {
  object().setActive(true);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->menuSlidingSound);
  eng::Tween::stopAll(&object());
  const float z = transform().position().z;
  // The rise starts from wherever the board stands; placeBelow in Hide is what gives the next one
  // its full path.
  eng::Tween::moveTo(&object(), {0, 0, z}, kShowSeconds).ease(eng::Ease::InOutBack).ignoreTimeScale();
}

void SlidingBoardController::Hide() {
  object().setActive(false);
  placeBelow();
}

void SlidingBoardController::placeBelow() {
  eng::Tween::stopAll(&object());
  transform().setPosition({0, -kRestBelow, transform().position().z});
}

void SlidingBoardController::placeAtMiddle() {
  eng::Tween::stopAll(&object());
  transform().setPosition({0, 0, transform().position().z});
}

void SlidingBoardController::ShowWithoutTween() {
  placeAtMiddle();
  object().setActive(true);
}

}  // namespace starlane
