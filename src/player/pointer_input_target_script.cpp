/*
 * Turns a held pointer into a camera-relative place for this object and keeps that place inside
 * limits fitted to the view, the HUD and the ship. AdjustPosition works out the limits, at the
 * start, on Restart and from onPhysicsStep when the screen or HUD share has changed. onUpdate
 * reads the pointer, tells the ship whether it moved and, while isActive is set, hands the place
 * to clampAndPlace. Pausing stops onUpdate early through isPaused.
 */
#include "player/pointer_input_target_script.h"

#include "core/screen_bounds.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "player/player_script.h"

#include <algorithm>

namespace starlane {

// OnResumeGame starts InvokeResume by its name as a string, so renaming that method means changing
// the string as well.
STARLANE_MESSAGES(PointerInputTargetScript, STARLANE_MSG(OnPauseGame), STARLANE_MSG(OnResumeGame),
                  STARLANE_MSG(InvokeResume))

void PointerInputTargetScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("pointerOffset", &PointerInputTargetScript::pointerOffset)
      .add("screenLimitsMin", &PointerInputTargetScript::screenLimitsMin)
      .add("screenLimitsMax", &PointerInputTargetScript::screenLimitsMax);
}

void PointerInputTargetScript::onCreate() {
  if (eng::SceneObject* popup = eng::World::find("HelpPopup")) helpPopup = popup;
}

void PointerInputTargetScript::onStart() {
  cam_ = eng::Camera::main();
  // The ship has to be found before AdjustPosition runs, or the first limits leave out the room
  // the ship needs.
  if (eng::SceneObject* ship = eng::World::findWithTag("Player")) player_ = ship->getComponent<PlayerScript>();
  isPaused = false;
  AdjustPosition();
}

void PointerInputTargetScript::AdjustPosition() {
  eng::Camera* view = cam_ ? cam_ : eng::Camera::main();
  // The size is recorded even when no camera is found; the limits then keep their former values.
  lastScreenWidth = eng::Screen::width();
  lastScreenHeight = eng::Screen::height();
  if (!view) return;
  const eng::Vec3 camPos = view->transform().position();
  const eng::Vec3 bottomLeft = view->viewportToWorldPoint({0, 0, 10});
  const eng::Vec3 topRight = view->viewportToWorldPoint({1, 1, 10});
  // Limits are relative to the camera: with the camera at x = 5 and a view from 3 to 7, they
  // become -2 and 1.99.
  screenLimitsMin.x = bottomLeft.x - camPos.x;
  screenLimitsMax.x = topRight.x - camPos.x - 0.01f;
  // The first call that finds a camera saves the y limits as the scene set them. Later calls
  // narrow from these saved values, so the range can grow again when the HUD share shrinks;
  // narrowing the fields themselves could only ever tighten them.
  if (!sceneLimitsKnown_) {
    sceneLimitsKnown_ = true;
    sceneMinY_ = screenLimitsMin.y;
    sceneMaxY_ = screenLimitsMax.y;
  }
  fittedHudShare_ = ScreenBounds::hudShare;
  // The ship flies onto the target: where the target may go, the whole ship must fit.
  const PlayerScript* ship = player_.get();
  // Without a ship the x limits follow the bare view and the y limits stay as they are.
  if (!ship) return;
  const PlayerScript::Room room = ship->RoomInView(*view);
  screenLimitsMin.x = std::max(screenLimitsMin.x, room.min.x);
  screenLimitsMax.x = std::min(screenLimitsMax.x, room.max.x);
  screenLimitsMin.y = std::max(sceneMinY_, room.min.y);
  screenLimitsMax.y = std::min(sceneMaxY_, room.max.y);
}

void PointerInputTargetScript::onPhysicsStep() {
  if (eng::Screen::width() != lastScreenWidth || eng::Screen::height() != lastScreenHeight ||
      ScreenBounds::hudShare != fittedHudShare_)
    AdjustPosition();
}

bool PointerInputTargetScript::InButtonCorner(eng::Vec2 pixel, int screenWidth, int screenHeight) {
  // On an 800 by 480 screen the corners are 80 wide and 60 high: x must be above 720, and y above
  // 420 or below 60. The middle of the right edge still steers the ship.
  const float cornerH = static_cast<float>(screenHeight) * 0.125f;
  const float cornerW = static_cast<float>(screenWidth) / 10;
  if (pixel.x <= static_cast<float>(screenWidth) - cornerW) return false;
  return pixel.y > static_cast<float>(screenHeight) - cornerH || pixel.y < cornerH;
}

void PointerInputTargetScript::onUpdate() {
  PlayerScript* ship = player_.get();
  if (!ship || !ship->pointerInputAllowed || isPaused || !cam_) return;
  if (!eng::Input::getMouseButton(0)) return;  // a finger counts as the left button
  const eng::Vec3 pointer = eng::Input::mousePosition();
  if (InButtonCorner(pointer.xy(), eng::Screen::width(), eng::Screen::height())) return;
  // Kept before the new place overwrites it, since moved is the difference between the two.
  hitRelativePosPrevious = hitRelativePos;
  const eng::Vec3 hit = cam_->screenToWorldPoint({pointer.x, pointer.y, 0});
  const eng::Vec3 camPos = cam_->transform().position();
  // Taking off the camera's position cancels the camera's own travel, so a still finger over a
  // scrolling view does not count as a move. With hit.x 3, camera x 2 and an offset of 0.25, the
  // target's x is 1.25.
  hitRelativePos = {hit.x - camPos.x + pointerOffset, hit.y - camPos.y, 0};
  moved = hitRelativePos.x != hitRelativePosPrevious.x || hitRelativePos.y != hitRelativePosPrevious.y;
  if (moved && helpPopup && helpPopup->activeSelf()) helpPopup->setActive(false);
  ship->pointerInputMoved = moved;
  // While isActive is false the ship still learns about the move, but the target itself stays put.
  if (isActive) clampAndPlace();
}

void PointerInputTargetScript::clampAndPlace() {
  // std::clamp is undefined when the upper bound is below the lower one, which can happen when the
  // ship barely fits the view. The inner max collapses such a range to its lower limit: 0.5 to 0.2
  // gives 0.5.
  hitRelativePos.x = std::clamp(hitRelativePos.x, screenLimitsMin.x, std::max(screenLimitsMin.x, screenLimitsMax.x));
  hitRelativePos.y = std::clamp(hitRelativePos.y, screenLimitsMin.y, std::max(screenLimitsMin.y, screenLimitsMax.y));
  transform().setLocalPosition({hitRelativePos.x, hitRelativePos.y, hitRelativePos.z});
}

// The target waits on the ship: a level starts where it puts the ship, and a
// keyboard or pad player never sees the ship glide off to a pointer not used yet.
void PointerInputTargetScript::Restart() {
  PlayerScript* ship = player_.get();
  if (!ship) {
    if (eng::SceneObject* o = eng::World::findWithTag("Player")) player_ = ship = o->getComponent<PlayerScript>();
  }
  if (!ship || !ship->pointerInputAllowed) return;
  // The limits are refreshed first because clampAndPlace below uses them on the ship's position.
  AdjustPosition();
  hitRelativePos = ship->transform().localPosition();
  // Making both places equal means the next touch is measured from the ship, not from where the
  // pointer was in the last level.
  hitRelativePosPrevious = hitRelativePos;
  clampAndPlace();
  ship->pointerInputMoved = false;
}

void PointerInputTargetScript::OnPauseGame() { isPaused = true; }

// Touches stay ignored a second after a resume, so the tap that resumed does not fly the ship.
void PointerInputTargetScript::OnResumeGame() { invoke("InvokeResume", 1.0f); }

void PointerInputTargetScript::InvokeResume() { isPaused = false; }

}  // namespace starlane
