#pragma once
// AdNetwork: the ad network's client library, as the ad adapter sees it.
//
// A platform service (docs/architecture.md, "Platform services"): the game
// reaches it only through this interface. The desktop has no ad network, so
// it runs the house network (house_ad_network.h: the game's own promotions,
// drawn by the game) or, with the "no ads" choice, NoAdNetwork, which never
// fills. NoAdNetwork is also what runs when nothing is installed. Tests
// install tests/support/fake_ad_network.h; a phone port installs a wrapper of
// the real client library.
//
// Loading and showing are asynchronous: the network answers through the
// listener given to load(), possibly from within load() itself. Listeners
// must only record what they hear (docs: the ad adapter acts on it in its
// frame step), never call back into the network.

#include "engine/core/class_state.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace starlane {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
std::string_view adFormatName(AdFormat format);

enum class AdEvent {
  Loaded,
  FailedToLoad,  // the ad is gone; its handle is dead
  Opening,       // a full-screen ad is on screen
  EarnedReward,  // a rewarded ad paid out (before it closes)
  Closed,        // a full-screen ad left the screen
  FailedToShow,  // a full-screen ad could not be put up (expired, used, gone)
};
std::string_view adEventName(AdEvent event);

// What an ad request carries: key-value extras (the consent choice).
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  bool atTop = true;  // banners: along the top edge, else the bottom
  bool hasExtra(std::string_view key, std::string_view value) const;
};

// 0 is no ad.
using AdHandle = int;

class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  // `message` is the network's words for a failure, else empty.
  virtual void onAdEvent(AdHandle ad, AdEvent event, std::string_view message) = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual std::string_view name() const = 0;  // for the start-up log line

  virtual void initialize() = 0;
  // Devices whose requests get test ads.
  virtual void setTestDevices(const std::vector<std::string>& deviceIds) = 0;
  virtual void setVolume(float volume) = 0;

  // Starts loading an ad for `unitId`. The listener, which the caller keeps
  // alive, hears the ad's events until destroy(). Answers the ad's handle.
  virtual AdHandle load(AdFormat format, const std::string& unitId, const AdRequest& request,
                        AdNetworkListener* listener) = 0;
  virtual bool isLoaded(AdHandle ad) const = 0;
  // A banner appears; a full-screen ad opens (Opening, later Closed) or fails
  // to show (FailedToShow). A full-screen ad is used up by showing it.
  virtual void show(AdHandle ad) = 0;
  virtual void hide(AdHandle ad) = 0;  // banners
  // Drops the ad: it leaves the screen at once, and no event for it follows.
  virtual void destroy(AdHandle ad) = 0;

  // The installed network; NoAdNetwork when none is. Valid until the next install().
  static AdNetwork& current();
  // Installs `network`, which the caller owns and keeps alive while installed;
  // null goes back to NoAdNetwork.
  static void install(AdNetwork* network);

 private:
  static inline AdNetwork* installed_ = nullptr;
  static void resetClassState() { installed_ = nullptr; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
