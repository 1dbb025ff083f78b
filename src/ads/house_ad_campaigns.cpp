/*
 * Holds the table of the game's own promotions and the rule that picks an entry for a request.
 */
#include "ads/house_ad_campaigns.h"

#include <array>

namespace starlane {

namespace {
// The position in this table is the index a loaded ad carries. The entries before kWelcome take
// turns, so a new one for the rotation goes before the app-open card, and kWelcome moves with it.
constexpr std::array<HouseAdCampaign, 5> kCampaigns = {{
    {"planet_1", "FOUR WORLDS AWAIT", "Twenty-four levels from the first\nasteroid belt to the far rim.\nHow far can you fly?",
     "24 LEVELS, 4 WORLDS - HOW FAR CAN YOU FLY?", "FLY ON"},
    {"boss_1", "THE DREADNOUGHT WAITS", "Every level ends with a boss.\nLearn its pattern, dodge its fire,\nbring it down.",
     "EVERY LEVEL ENDS WITH A BOSS - ARE YOU READY?", "TAKE IT ON"},
    {"item_weapon_main", "FILL ALL FOUR SLOTS", "Main, accessory, rear and side:\ngrab the glowing pods and\nstack your firepower.",
     "GRAB THE PODS - FILL ALL FOUR WEAPON SLOTS", "POWER UP"},
    {"ui_star_on", "GO FOR THREE STARS", "Clear every enemy in a level\nto earn all three stars\nand the best score.",
     "CLEAR EVERY ENEMY - EARN ALL THREE STARS", "SHOW ME"},
    {"ship_stand", "WELCOME BACK, PILOT", "Your ship is fuelled and waiting.\nPick up where you left off.",
     "YOUR SHIP IS FUELLED AND WAITING", "CONTINUE"},
}};
constexpr int kWelcome = 4;  // the app-open card
}  // namespace

std::span<const HouseAdCampaign> houseAdCampaigns() { return kCampaigns; }

int nextCampaign(AdFormat format, int request) {
  if (format == AdFormat::AppOpen) return kWelcome;
  // Requests 1 to 4 give entries 0 to 3 and request 5 starts again at 0; the welcome card is never
  // reached this way. Zero or a negative request counts as the first.
  return (request > 0 ? request - 1 : 0) % kWelcome;
}

bool paysReward(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace starlane
