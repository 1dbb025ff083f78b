#pragma once
// TouchControlsManager: the touch controls' input manager. Its presence in a scene tells the
// game to read movement and fire from the on-screen controls instead of the platform's axes:
//
//   if (auto* touch = eng::TouchControlsManager::instance())
//     h = touch->axis("Horizontal");
//
// The axes come from `stick` when set, else from the first enabled VirtualStick; buttons are
// found by name among the enabled VirtualButtons.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string_view>

namespace eng {

class VirtualStick;
class VirtualButton;

class TouchControlsManager : public Component {
  STARLANE_COMPONENT(TouchControlsManager, Component)
 public:
  static void declareFields(FieldList& f);

  // The enabled manager of an active object; null when the scene has none.
  static TouchControlsManager* instance();

  // "Horizontal" or "Vertical", -1..1; 0 without a stick (or, logged once, for another name).
  float axis(std::string_view name) const;
  VirtualStick* moveStick() const;
  // The enabled button of that name; null when there is none.
  VirtualButton* button(std::string_view name) const;
  bool buttonPressed(std::string_view name) const;
  bool buttonHeld(std::string_view name) const;

  void onEnable() override;
  void onDisable() override;

  // Scene-set.
  Ref<VirtualStick> stick;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
  static inline Ref<TouchControlsManager> instance_;

  mutable bool warnedAxis_ = false;
};

}  // namespace eng
