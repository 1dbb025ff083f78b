/*
 * Asks the world to destroy the owning object from its creation callback.
 */
#include "effects/destroy_on_start.h"

#include "engine/core/world.h"

namespace starlane {

void DestroyOnStart::onCreate() { eng::World::destroy(&object()); }

}  // namespace starlane
