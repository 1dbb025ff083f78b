/*
 * Answers questions about movement and buttons by looking the enabled controls up on every call,
 * so a control switched on or off counts at once. The shared instance_ belongs to the first
 * manager enabled and is released when that one is disabled. axis() reads whatever moveStick()
 * picks, and both button queries go through button().
 */
#include "engine/controls/touch_controls_manager.h"

#include "engine/controls/virtual_button.h"
#include "engine/controls/virtual_stick.h"
#include "engine/core/log.h"

namespace eng {

void TouchControlsManager::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("stick", &TouchControlsManager::stick);
}

void TouchControlsManager::resetClassState() { instance_.reset(); }

TouchControlsManager* TouchControlsManager::instance() { return instance_.get(); }

void TouchControlsManager::onEnable() {
  // A manager turned away here does not take over when the holder goes; it claims the place only
  // in a later onEnable().
  if (TouchControlsManager* other = instance_.get(); other && other != this) {
    Log::warning("TouchControlsManager on \"{}\": \"{}\" already has the controls; this one stays idle",
                 name(), other->name());
    return;
  }
  instance_.reset(this);
}

void TouchControlsManager::onDisable() {
  // Only the holder clears the reference, or disabling an idle duplicate would cut off the working
  // manager.
  if (instance_.get() == this) instance_.reset();
}

VirtualStick* TouchControlsManager::moveStick() const {
  // A set but disabled stick falls through to the first enabled one.
  if (VirtualStick* s = stick.get(); s && s->isActiveAndEnabled()) return s;
  const auto& sticks = VirtualStick::enabledSticks();
  return sticks.empty() ? nullptr : sticks.front();
}

float TouchControlsManager::axis(std::string_view name) const {
  const bool horizontal = name == "Horizontal";
  if (!horizontal && name != "Vertical") {
    if (!warnedAxis_) Log::warning("TouchControlsManager: no axis \"{}\" (Horizontal or Vertical)", name);
    warnedAxis_ = true;
    return 0;
  }
  VirtualStick* s = moveStick();
  if (!s) return 0;
  return horizontal ? s->horizontal() : s->vertical();
}

VirtualButton* TouchControlsManager::button(std::string_view name) const {
  // With duplicate names the button enabled first wins.
  for (VirtualButton* b : VirtualButton::enabledButtons())
    if (b->controlName() == name) return b;
  return nullptr;
}

bool TouchControlsManager::buttonPressed(std::string_view name) const {
  VirtualButton* b = button(name);
  return b && b->isPressed();
}

bool TouchControlsManager::buttonHeld(std::string_view name) const {
  VirtualButton* b = button(name);
  return b && b->isHeld();
}

}  // namespace eng
