/*
 * Registers the pool and screen-bounds components, so the registry knows both types.
 */
#include "core/core_components.h"

#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "engine/core/registry.h"

namespace starlane {

void registerCoreComponents(eng::ComponentRegistry& registry) {
  registry.add<ObjectPoolerScript>();
  registry.add<ScreenBounds>();
}

}  // namespace starlane
