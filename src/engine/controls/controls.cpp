/*
 * Adds the stick, button and manager component types to the given registry, one add() call for
 * each type.
 */
#include "engine/controls/controls.h"

#include "engine/controls/touch_controls_manager.h"
#include "engine/controls/virtual_button.h"
#include "engine/controls/virtual_stick.h"
#include "engine/core/registry.h"

namespace eng {

void registerControlsComponents(ComponentRegistry& registry) {
  registry.add<VirtualStick>();
  registry.add<VirtualButton>();
  registry.add<TouchControlsManager>();
}

}  // namespace eng
