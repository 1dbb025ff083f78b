/*
 * Provides the game's component registration function, which currently adds nothing to the
 * registry.
 */
#include "core/game_registry.h"

#include "engine/core/registry.h"

namespace starlane {

void registerGameComponents(eng::ComponentRegistry& /*registry*/) {}

}  // namespace starlane
