/*
 * Feeds the button's zone to a TouchLatch in onUpdate() and shows the outcome in onLateUpdate(),
 * by swapping the sprite and placing the object at the zone's centre. Enabled buttons list
 * themselves in the shared enabled_, where the manager looks them up by controlName().
 */
#include "engine/controls/virtual_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace eng {

void VirtualButton::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("buttonName", &VirtualButton::buttonName)
      .add("zone", &VirtualButton::zone)
      .add("viewportZone", &VirtualButton::viewportZone)
      .add("pressedSprite", &VirtualButton::pressedSprite)
      .add("camera", &VirtualButton::camera)
      .add("canvasDistance", &VirtualButton::canvasDistance)
      .add("placeOnCanvas", &VirtualButton::placeOnCanvas);
}

void VirtualButton::resetClassState() { enabled_.clear(); }

const std::string& VirtualButton::controlName() const { return buttonName.empty() ? name() : buttonName; }

void VirtualButton::onEnable() { enabled_.push_back(this); }

// Dropping the latch and restoring the sprite keeps a button disabled mid-press from coming back
// held.
void VirtualButton::onDisable() {
  std::erase(enabled_, this);
  latch_.reset();
  showSprite(false);
}

void VirtualButton::onUpdate() { latch_.update(TouchZone{zone, viewportZone}.screenRect()); }

void VirtualButton::showSprite(bool pressed) {
  if (pressed == showingPressed_ || !pressedSprite) return;
  auto* r = getComponent<SpriteRenderer>();
  if (!r) return;
  // The up sprite is taken once, just before the first swap to pressedSprite; each release puts
  // that same sprite back, whatever the renderer was given since.
  if (!upSpriteTaken_) {
    upSprite_ = r->sprite;
    upSpriteTaken_ = true;
  }
  r->sprite = pressed ? pressedSprite : upSprite_;
  showingPressed_ = pressed;
}

void VirtualButton::onLateUpdate() {
  showSprite(latch_.held());
  if (!placeOnCanvas) return;
  if (Camera* cam = canvasCamera(camera))
    placeAtScreenPoint(transform(), *cam, TouchZone{zone, viewportZone}.screenRect().center(), canvasDistance);
}

}  // namespace eng
