#include "app/platform_services.h"

#include "engine/core/engine.h"
#include "progress/platform_settings.h"

#include <string>

namespace starlane {

void installPlatformServices(eng::Engine& engine) {
  PlatformSettings::install(PlatformSettings::load(engine.assetPath(std::string(PlatformSettings::kAssetPath))));
}

}  // namespace starlane
