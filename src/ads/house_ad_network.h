#pragma once
// HouseAdNetwork: the desktop's ad network. It fills requests with the game's
// own promotions (house_ad_campaigns.h), which HouseAdView draws in the game's
// style, and behaves like a real network where the adapter's rules matter:
// loads take time, some requests go unfilled, a loaded ad expires, a
// full-screen ad is used up by showing it, and a rewarded ad pays out only
// after its countdown.
//
// Time is real time (the engine's unscaled clock unless another is given):
// ads keep loading and counting down while the game is paused. Events reach
// the listeners from advance(), show() and closeCard(), on the frame thread.

#include "ads/ad_network.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace starlane {

class PlatformSettings;

struct HouseAdConfig {
  double loadSeconds = 1.5;     // from request to filled
  int failEvery = 0;            // every n-th request goes unfilled; 0: all are filled
  double expiryMinutes = 120;   // a loaded ad older than this fails to show
  double rewardSeconds = 5;     // the rewarded countdown
  // Section "houseAds" of the platform settings; the defaults above where a key is missing.
  static HouseAdConfig fromSettings(const PlatformSettings& settings);
};

class HouseAdNetwork final : public AdNetwork {
 public:
  enum class State { Loading, Loaded, Showing };
  struct Ad {
    AdHandle handle = 0;
    AdFormat format = AdFormat::Banner;
    State state = State::Loading;
    AdNetworkListener* listener = nullptr;
    double requestedAt = 0;
    double loadedAt = 0;
    double shownAt = 0;
    bool willFill = true;
    bool visible = false;      // banners: shown by the game
    bool atTop = true;         // banners
    bool personalised = false; // the request carried no "npa" extra
    bool rewardEarned = false;
    int campaign = 0;
  };

  explicit HouseAdNetwork(HouseAdConfig config = {}, std::function<double()> clock = {});

  std::string_view name() const override { return "house"; }
  void initialize() override { initialized_ = true; }
  void setTestDevices(const std::vector<std::string>& deviceIds) override { testDevices_ = deviceIds; }
  void setVolume(float volume) override { volume_ = volume; }
  AdHandle load(AdFormat format, const std::string& unitId, const AdRequest& request,
                AdNetworkListener* listener) override;
  bool isLoaded(AdHandle ad) const override;
  void show(AdHandle ad) override;
  void hide(AdHandle ad) override;
  void destroy(AdHandle ad) override;

  // Finishes due loads and countdowns; once a frame.
  void advance();
  // Whether something draws the cards and can close them (HouseAdView). Without it a
  // full-screen ad fails to show rather than wait, unseen, for a close that never comes.
  void setPresenter(bool present) { presenter_ = present; }
  // The player (or the window) ends the open card: it closes, and a rewarded
  // card that has not paid out closes without its reward.
  void closeCard(std::string_view why);

  // What HouseAdView draws. Pointers stay valid until the next call that
  // changes the network.
  const Ad* visibleBanner() const;
  const Ad* openCard() const;
  // Seconds left before the open rewarded card pays out; 0 when none is counting.
  double rewardSecondsLeft() const;

  const HouseAdConfig& config() const { return config_; }
  bool initialized() const { return initialized_; }
  const std::vector<std::string>& testDevices() const { return testDevices_; }
  float volume() const { return volume_; }
  int requestCount() const { return requests_; }

 private:
  Ad* find(AdHandle ad);
  const Ad* find(AdHandle ad) const;
  double now() const;
  // Takes the ad out before telling its listener, so a listener that asks again sees it gone.
  void drop(AdHandle ad);
  static void tell(const Ad& ad, AdEvent event, std::string_view message = {});

  HouseAdConfig config_;
  std::function<double()> clock_;
  std::vector<Ad> ads_;
  std::vector<std::string> testDevices_;
  float volume_ = 1;
  bool initialized_ = false;
  bool presenter_ = false;
  AdHandle next_ = 0;
  int requests_ = 0;
};

}  // namespace starlane
