#pragma once
// What the house ads promote: the game's own levels and features. Each
// campaign has a banner line and a card; the network hands them out in turn.

#include "ads/ad_network.h"

#include <span>
#include <string_view>

namespace starlane {

struct HouseAdCampaign {
  std::string_view sprite;     // the picture, by sprite name
  std::string_view headline;   // card title
  std::string_view body;       // card text, lines split at '\n'
  std::string_view banner;     // the banner's one line
  std::string_view action;     // the card's button
};

std::span<const HouseAdCampaign> houseAdCampaigns();
// The campaign the n-th request (from 1) of this format shows.
int nextCampaign(AdFormat format, int request);
// Rewarded formats count down before they pay out.
bool paysReward(AdFormat format);

}  // namespace starlane
