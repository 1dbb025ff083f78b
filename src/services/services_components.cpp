/*
 * Registers the game-services components, so a scene can carry the manager with either the
 * do-nothing base proxy or the local adapter.
 */
#include "services/services_components.h"

#include "engine/core/registry.h"
#include "services/game_services_manager.h"
#include "services/game_services_proxy.h"
#include "services/local_game_services_proxy.h"

namespace starlane {

void registerServicesComponents(eng::ComponentRegistry& registry) {
  registry.add<GameServicesProxy>();
  registry.add<LocalGameServicesProxy>();
  registry.add<GameServicesManager>();
}

}  // namespace starlane
