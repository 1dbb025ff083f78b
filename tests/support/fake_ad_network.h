/*
 * Stands in for a real ad network and keeps every request in a list. load appends an entry and,
 * with fillOnLoad set, fills it on the spot; show, hide and destroy only change that entry's
 * flags. Events pass through send to the listener given at load, within the call that causes them.
 * Entries are never erased, so a test can still inspect an ad after it was destroyed.
 */
#pragma once
// An ad network whose answers a test gives; installed while it lives.
// Requests fill at once unless `fillOnLoad` is cleared; then a test fills,
// fails, opens, rewards and closes each ad itself.

#include "ads/ad_network.h"

#include <algorithm>
#include <string>
#include <vector>

namespace starlane::test {

class FakeAdNetwork final : public AdNetwork {
 public:
  struct Ad {
    AdHandle handle = 0;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdRequest request;
    AdNetworkListener* listener = nullptr;
    bool loaded = false;
    bool used = false;     // a full-screen ad that was shown
    bool visible = false;  // a banner on screen
    bool destroyed = false;
  };

  FakeAdNetwork() { install(this); }
  ~FakeAdNetwork() override { install(nullptr); }
  FakeAdNetwork(const FakeAdNetwork&) = delete;
  FakeAdNetwork& operator=(const FakeAdNetwork&) = delete;

  bool fillOnLoad = true;
  int initializeCount = 0;
  std::vector<std::string> testDevices;
  // Negative until setVolume is called, so a test can tell "not set" from silence.
  float volume = -1;
  std::vector<Ad> ads;

  std::string_view name() const override { return "fake"; }
  void initialize() override { ++initializeCount; }
  void setTestDevices(const std::vector<std::string>& ids) override { testDevices = ids; }
  void setVolume(float v) override { volume = v; }
  AdHandle load(AdFormat format, const std::string& unitId, const AdRequest& request,
                AdNetworkListener* listener) override {
    // Handles count from 1 in request order, leaving 0, the default in Ad, for no ad.
    Ad ad{static_cast<AdHandle>(ads.size() + 1), format, unitId, request, listener};
    // A banner counts as on screen from its request, without a show call.
    ad.visible = format == AdFormat::Banner;
    ads.push_back(ad);
    // The listener hears Loaded before load returns, so before the caller has stored the handle.
    if (fillOnLoad) fill(ad.handle);
    return ad.handle;
  }
  bool isLoaded(AdHandle h) const override {
    const Ad* a = find(h);
    // A full-screen ad is good for one showing; once used, it no longer counts as loaded.
    return a && a->loaded && !a->used && !a->destroyed;
  }
  void show(AdHandle h) override {
    Ad* a = find(h);
    if (!a || a->destroyed) return;
    if (a->format == AdFormat::Banner) {
      a->visible = true;
      return;
    }
    // Covers both an ad not yet filled and one already shown.
    if (!isLoaded(h)) {
      send(h, AdEvent::FailedToShow, "not loaded");
      return;
    }
    a->used = true;
    send(h, AdEvent::Opening);
  }
  void hide(AdHandle h) override {
    if (Ad* a = find(h)) a->visible = false;
  }
  void destroy(AdHandle h) override {
    if (Ad* a = find(h)) a->destroyed = true;
  }

  // ---- the test's side ----
  void fill(AdHandle h) {
    if (Ad* a = find(h)) a->loaded = true;
    send(h, AdEvent::Loaded);
  }
  void failLoad(AdHandle h) { send(h, AdEvent::FailedToLoad, "No fill"); }
  void close(AdHandle h) { send(h, AdEvent::Closed); }
  void reward(AdHandle h) { send(h, AdEvent::EarnedReward); }
  void send(AdHandle h, AdEvent e, std::string_view message = {}) {
    Ad* a = find(h);
    // A destroyed ad stays silent, even when a test fills or closes it afterwards.
    if (a && !a->destroyed && a->listener) a->listener->onAdEvent(h, e, message);
  }

  // The pointer leads into the vector, so the next load may invalidate it.
  Ad* find(AdHandle h) {
    auto it = std::find_if(ads.begin(), ads.end(), [h](const Ad& a) { return a.handle == h; });
    return it == ads.end() ? nullptr : &*it;
  }
  const Ad* find(AdHandle h) const { return const_cast<FakeAdNetwork*>(this)->find(h); }
  // The newest ad of a format, or null.
  Ad* last(AdFormat f) {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
      if (it->format == f) return &*it;
    return nullptr;
  }
  // Counts all requests of the format, including failed and destroyed ones.
  int requests(AdFormat f) const {
    return static_cast<int>(std::count_if(ads.begin(), ads.end(), [f](const Ad& a) { return a.format == f; }));
  }
};

}  // namespace starlane::test
