/*
 * Loads the platform settings, makes them current, then installs the ad network they name, or
 * none.
 */
#include "app/platform_services.h"

#include "ads/ad_network.h"
#include "ads/house_ad_network.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "progress/platform_settings.h"

#include <memory>
#include <string>

namespace starlane {

namespace {
// Installed services live as long as the process; a later install replaces them.
std::unique_ptr<HouseAdNetwork>& houseAds() {
  static std::unique_ptr<HouseAdNetwork> network;
  return network;
}
}  // namespace

void installPlatformServices(eng::Engine& engine) {
  PlatformSettings::install(PlatformSettings::load(engine.assetPath(std::string(PlatformSettings::kAssetPath))));
  const PlatformSettings& settings = PlatformSettings::current();

  const std::string ads = settings.text("ads", "network", "none");
  // Order matters: the old network is taken out before its object is destroyed, so that AdNetwork
  // does not keep a pointer to freed memory.
  AdNetwork::install(nullptr);
  houseAds().reset();
  if (ads == "house") {
    houseAds() = std::make_unique<HouseAdNetwork>(HouseAdConfig::fromSettings(settings));
    // Only a raw pointer is handed over; houseAds() stays the owner.
    AdNetwork::install(houseAds().get());
  } else if (ads != "none") {
    eng::Log::warning("PlatformSettings: ads.network names no network this build has; no ads");
  }
  eng::Log::info("Ads: {}", AdNetwork::current().name());
}

}  // namespace starlane
