/*
 * Hands the registry the seven ad component types, one add per type; StubAdsController is left out
 * because it is a plain class of static functions and not a component.
 */
#include "ads/ads_components.h"

#include "ads/ad_mob_controller.h"
#include "ads/ad_mob_listener.h"
#include "ads/ads_controller.h"
#include "ads/house_ad_keys.h"
#include "ads/house_ad_view.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "engine/core/registry.h"

namespace starlane {

void registerAdsComponents(eng::ComponentRegistry& registry) {
  registry.add<AdMobController>();
  registry.add<AdMobListener>();
  registry.add<AdsController>();
  registry.add<InterstitialAdListener>();
  registry.add<InterstitialWaitCanvas>();
  registry.add<HouseAdView>();
  registry.add<HouseAdKeys>();
}

}  // namespace starlane
