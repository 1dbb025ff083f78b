/*
 * Registers EventScript, the one trigger type here; another needs its own add.
 */
#include "core/trigger_components.h"

#include "core/event_script.h"
#include "engine/core/registry.h"

namespace starlane {

void registerTriggerComponents(eng::ComponentRegistry& registry) { registry.add<EventScript>(); }

}  // namespace starlane
