/*
 * Keeps the ads by value in one list and moves each through loading, loaded and showing, reporting
 * each step to its listener. load() adds an entry, advance() fills it or pays its reward when the
 * time has come, show() puts a card on screen and closeCard() removes it. Listeners may call back
 * into the network during an event, and that can move or erase entries. So the code drops or
 * updates an ad before telling its listener, and uses no pointer into the list afterwards.
 */
#include "ads/house_ad_network.h"

#include "ads/house_ad_campaigns.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "progress/platform_settings.h"

#include <algorithm>

namespace starlane {

HouseAdConfig HouseAdConfig::fromSettings(const PlatformSettings& settings) {
  HouseAdConfig c;
  c.loadSeconds = std::max(0.0, settings.number("houseAds", "loadSeconds", c.loadSeconds));
  // Clamped while still a double, so the value fits an int when it is cast.
  c.failEvery = static_cast<int>(std::clamp(settings.number("houseAds", "failEvery", c.failEvery), 0.0, 1000.0));
  c.expiryMinutes = std::max(0.0, settings.number("houseAds", "expiryMinutes", c.expiryMinutes));
  c.rewardSeconds = std::clamp(settings.number("houseAds", "rewardSeconds", c.rewardSeconds), 0.0, 60.0);
  return c;
}

HouseAdNetwork::HouseAdNetwork(HouseAdConfig config, std::function<double()> clock)
    : config_(config), clock_(std::move(clock)) {}

double HouseAdNetwork::now() const { return clock_ ? clock_() : eng::Time::realtimeSinceStartup(); }

// The pointer leads into ads_ and goes stale with the next load or drop; an unknown handle gives
// null.
HouseAdNetwork::Ad* HouseAdNetwork::find(AdHandle ad) {
  auto it = std::find_if(ads_.begin(), ads_.end(), [ad](const Ad& a) { return a.handle == ad; });
  return it == ads_.end() ? nullptr : &*it;
}

const HouseAdNetwork::Ad* HouseAdNetwork::find(AdHandle ad) const {
  return const_cast<HouseAdNetwork*>(this)->find(ad);
}

void HouseAdNetwork::tell(const Ad& ad, AdEvent event, std::string_view message) {
  if (ad.listener) ad.listener->onAdEvent(ad.handle, event, message);
}

void HouseAdNetwork::drop(AdHandle ad) {
  std::erase_if(ads_, [ad](const Ad& a) { return a.handle == ad; });
}

AdHandle HouseAdNetwork::load(AdFormat format, const std::string& /*unitId*/, const AdRequest& request,
                              AdNetworkListener* listener) {
  ++requests_;
  Ad ad;
  ad.handle = ++next_;
  ad.format = format;
  ad.listener = listener;
  ad.requestedAt = now();
  ad.atTop = request.atTop;
  ad.visible = format == AdFormat::Banner;  // a banner view appears when it loads unless hidden
  ad.personalised = !request.hasExtra("npa", "1");
  // Decided at request time from the count over all formats: with failEvery 3, requests 3, 6 and 9
  // go unfilled. The test for 0 comes first and keeps the modulo from dividing by zero.
  ad.willFill = config_.failEvery <= 0 || requests_ % config_.failEvery != 0;
  ad.campaign = nextCampaign(format, requests_);
  ads_.push_back(ad);
  // A network with no latency fills before load() returns, as real ones may.
  advance();
  // Taken from the local copy, since advance() may already have dropped the stored ad as unfilled.
  return ad.handle;
}

bool HouseAdNetwork::isLoaded(AdHandle ad) const {
  const Ad* a = find(ad);
  return a && a->state == State::Loaded;
}

void HouseAdNetwork::advance() {
  const double t = now();
  // Events may add or drop ads; walk by handle, not by iterator.
  std::vector<AdHandle> handles;
  for (const Ad& a : ads_) handles.push_back(a.handle);
  for (AdHandle h : handles) {
    // Looked up afresh, because an earlier listener in this pass may have destroyed this ad or
    // made the list move.
    Ad* a = find(h);
    if (!a) continue;
    if (a->state == State::Loading && t - a->requestedAt >= config_.loadSeconds) {
      if (!a->willFill) {
        // A copy, as the entry no longer exists when its listener is told.
        const Ad gone = *a;
        drop(h);
        tell(gone, AdEvent::FailedToLoad, "No fill");
        continue;
      }
      a->state = State::Loaded;
      a->loadedAt = t;
      tell(*a, AdEvent::Loaded);
    } else if (a->state == State::Showing && !a->rewardEarned && paysReward(a->format) &&
               t - a->shownAt >= config_.rewardSeconds) {
      // Set before the event, so a listener that leads back into advance() cannot be paid twice.
      a->rewardEarned = true;
      tell(*a, AdEvent::EarnedReward);
    }
  }
}

void HouseAdNetwork::show(AdHandle handle) {
  Ad* a = find(handle);
  if (!a) return;
  if (a->format == AdFormat::Banner) {
    // Just a flag: a banner shown while still loading appears once it has loaded.
    a->visible = true;
    return;
  }
  std::string_view refusal;
  // Set only if every earlier check passes, when the ad is loaded and loadedAt is meaningful. With
  // the default 120 minutes an ad fails after more than 7200 seconds. The other refusals keep the
  // ad, so it can be shown later.
  bool expired = false;
  if (a->state == State::Loading) refusal = "The ad is not loaded yet";
  else if (a->state == State::Showing) refusal = "The ad is already on screen";
  else if (openCard()) refusal = "Another ad is on screen";
  else if (!presenter_) refusal = "Nothing on screen can show the card";
  else if ((expired = now() - a->loadedAt > config_.expiryMinutes * 60)) refusal = "The ad has expired";
  if (!refusal.empty()) {
    const Ad failed = *a;
    if (expired) drop(handle);  // an expired ad is gone for good
    tell(failed, AdEvent::FailedToShow, refusal);
    return;
  }
  // Changed before the event, so a listener asking for another card during Opening is refused.
  a->state = State::Showing;
  a->shownAt = now();
  tell(*a, AdEvent::Opening);
  // No countdown: the reward is due at once.
  advance();
}

void HouseAdNetwork::hide(AdHandle ad) {
  if (Ad* a = find(ad); a && a->format == AdFormat::Banner) a->visible = false;
}

// Silent: the listener gets no Closed event, even when the ad is on screen.
void HouseAdNetwork::destroy(AdHandle ad) { drop(ad); }

void HouseAdNetwork::closeCard(std::string_view why) {
  for (const Ad& a : ads_) {
    if (a.format == AdFormat::Banner || a.state != State::Showing) continue;
    const Ad closed = a;
    eng::Log::info("HouseAdNetwork: the {} card closed ({})", adFormatName(closed.format), why);
    drop(closed.handle);  // shown ads are used up
    tell(closed, AdEvent::Closed);
    // Must leave here, since drop() has invalidated the loop's iterator. One card is enough, as
    // show() refuses a second.
    return;
  }
}

const HouseAdNetwork::Ad* HouseAdNetwork::visibleBanner() const {
  for (const Ad& a : ads_)
    if (a.format == AdFormat::Banner && a.visible && a.state == State::Loaded) return &a;
  return nullptr;
}

const HouseAdNetwork::Ad* HouseAdNetwork::openCard() const {
  for (const Ad& a : ads_)
    if (a.format != AdFormat::Banner && a.state == State::Showing) return &a;
  return nullptr;
}

double HouseAdNetwork::rewardSecondsLeft() const {
  const Ad* a = openCard();
  if (!a || !paysReward(a->format) || a->rewardEarned) return 0;
  // With 5 seconds and a card shown at 100, the answer at 102 is 3. The lower bound covers the
  // moment between the countdown's end and the advance() that pays out.
  return std::max(0.0, config_.rewardSeconds - (now() - a->shownAt));
}

}  // namespace starlane
