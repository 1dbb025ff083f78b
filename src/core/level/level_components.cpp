/*
 * Adds the level controller and the event trigger to the given registry, so scene files can name
 * them.
 */
#include "core/level/level_components.h"

#include "core/level/event_script.h"
#include "core/level/main_script.h"
#include "engine/core/registry.h"

namespace starlane {

void registerLevelComponents(eng::ComponentRegistry& registry) {
  registry.add<MainScript>();
  registry.add<EventScript>();
}

}  // namespace starlane
