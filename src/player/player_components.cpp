/*
 * Adds four component types, the ship and the parts it works with, to the given registry, so scene
 * files can use them.
 */
#include "player/player_components.h"

#include "engine/core/registry.h"
#include "player/joystick_custom.h"
#include "player/player_script.h"
#include "player/pointer_input_target_script.h"
#include "player/player_shield_script.h"

namespace starlane {

void registerPlayerComponents(eng::ComponentRegistry& registry) {
  registry.add<PlayerScript>();
  registry.add<PointerInputTargetScript>();
  registry.add<PlayerShieldScript>();
  registry.add<JoystickCustom>();
}

}  // namespace starlane
