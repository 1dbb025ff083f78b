#pragma once
// NoAdNetwork: the "no ads" choice. Every request fails to fill at once, so
// the adapter answers "not ready" everywhere and the game never waits on an ad.

#include "ads/ad_network.h"

namespace starlane {

class NoAdNetwork final : public AdNetwork {
 public:
  std::string_view name() const override { return "none"; }
  void initialize() override {}
  void setTestDevices(const std::vector<std::string>&) override {}
  void setVolume(float) override {}
  AdHandle load(AdFormat format, const std::string& unitId, const AdRequest& request,
                AdNetworkListener* listener) override;
  bool isLoaded(AdHandle) const override { return false; }
  void show(AdHandle) override {}  // nothing ever loads, so nothing is shown
  void hide(AdHandle) override {}
  void destroy(AdHandle) override {}

 private:
  AdHandle next_ = 0;
};

}  // namespace starlane
