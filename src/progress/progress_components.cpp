/*
 * Makes GenericGameSettings known to the component registry, so scene files can create it.
 */
#include "progress/progress_components.h"

#include "engine/core/registry.h"
#include "progress/generic_game_settings.h"

namespace starlane {

void registerProgressComponents(eng::ComponentRegistry& registry) { registry.add<GenericGameSettings>(); }

}  // namespace starlane
