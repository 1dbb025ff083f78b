/*
 * Gives ad formats and events their log names, searches a request's extras, and picks the network
 * in use, falling back to one that fails every load.
 */
#include "ads/ad_network.h"

#include "ads/no_ad_network.h"

namespace starlane {

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded interstitial";
    case AdFormat::AppOpen: return "app open";
  }
  return "?";
}

std::string_view adEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Opening: return "opening";
    case AdEvent::EarnedReward: return "earned reward";
    case AdEvent::Closed: return "closed";
    case AdEvent::FailedToShow: return "failed to show";
  }
  return "?";
}

// Key and value must match in the same pair; a repeated key is fine, since the search goes on past
// a wrong value.
bool AdRequest::hasExtra(std::string_view key, std::string_view value) const {
  for (const auto& [k, v] : extras)
    if (k == key && v == value) return true;
  return false;
}

AdHandle NoAdNetwork::load(AdFormat, const std::string&, const AdRequest&, AdNetworkListener* listener) {
  // The failure is reported before load() returns, so the listener hears of a handle its caller
  // does not hold yet.
  const AdHandle ad = ++next_;
  if (listener) listener->onAdEvent(ad, AdEvent::FailedToLoad, "ads are switched off");
  return ad;
}

AdNetwork& AdNetwork::current() {
  static NoAdNetwork none;
  return installed_ ? *installed_ : none;
}

void AdNetwork::install(AdNetwork* network) { installed_ = network; }

}  // namespace starlane
