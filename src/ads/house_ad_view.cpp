/*
 * Drives the house ad network once a frame and draws its banner or its open card. A single claimed
 * instance does the work; the update, drawing and destroy handlers of any other return at once.
 * onUpdate() lets the network advance, onGui() draws what it then holds, and button clicks, lost
 * focus, pausing and quitting all end a card through close(). The network is asked for again in
 * each handler, never kept, because another one may be installed meanwhile.
 */
#include "ads/house_ad_view.h"

#include "ads/house_ad_campaigns.h"
#include "ads/house_ad_network.h"
#include "ads/house_ad_style.h"
#include "core/run_singleton.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace starlane {

namespace {
// The cards and the banner are drawn for a 720-pixel-high screen.
float houseAdScale(float screenHeight) { return std::max(0.5f, screenHeight / 720.0f); }
}  // namespace

namespace hs = house_style;

// Null when the current network is of another kind; the callers then do nothing.
HouseAdNetwork* HouseAdView::network() { return dynamic_cast<HouseAdNetwork*>(&AdNetwork::current()); }

void HouseAdView::onCreate() {
  if (claimRunSingleton(instance, *this))
    if (HouseAdNetwork* n = network()) n->setPresenter(true);
}

void HouseAdView::close(const char* why) {
  if (HouseAdNetwork* n = network()) n->closeCard(why);
}

void HouseAdView::onUpdate() {
  if (instance.get() != this) return;
  HouseAdNetwork* n = network();
  if (!n) return;
  n->setPresenter(true);  // also after a network is installed anew
  // Comes after setPresenter(), because a listener may show its ad straight from the Loaded event,
  // and show() refuses without a presenter.
  n->advance();
}

void HouseAdView::onAppFocus(bool focused) {
  // A rewarded card still counting closes without its reward. With no card open the call does
  // nothing, so no check is needed.
  if (!focused) close("focus lost");
}
void HouseAdView::onAppPause(bool paused) {
  if (paused) close("in the background");
}
void HouseAdView::onAppQuit() { close("window closed"); }
void HouseAdView::onDestroy() {
  // A duplicate going away must not close the card or clear the presenter of the instance that
  // still draws.
  if (instance.get() != this) return;
  close("view gone");
  if (HouseAdNetwork* n = network()) n->setPresenter(false);
}

void HouseAdView::onGui() {
  if (instance.get() != this) return;
  HouseAdNetwork* n = network();
  if (!n) return;
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  const float k = houseAdScale(h);
  // A banner gives way to an open card and returns when the card is closed.
  if (n->visibleBanner() && !n->openCard()) drawBanner(w, h, k);
  if (n->openCard()) drawCard(w, h, k);
}

eng::Rect HouseAdView::BannerRect(float w, float h, bool atTop) {
  // A strip centred on the edge, leaving the corners (where screens keep small buttons) free.
  const float k = houseAdScale(h);
  // At 1280 by 720 the strip is 61 high (61.2 rounded) and 742 wide (58% of the width, above the
  // minimum of 468), so it starts at x 269. The outer min keeps it within a narrow screen.
  const float bh = std::round(std::clamp(h * 0.085f, 36.0f, 96.0f));
  const float bw = std::round(std::min(w, std::max(468 * k, w * 0.58f)));
  return {std::round((w - bw) * 0.5f), atTop ? 0 : h - bh, bw, bh};
}

void HouseAdView::drawBanner(float w, float h, float k) {
  // Dereferenced unchecked: onGui() calls this only while there is a visible banner.
  const HouseAdNetwork::Ad& ad = *network()->visibleBanner();
  const HouseAdCampaign& c = houseAdCampaigns()[static_cast<std::size_t>(ad.campaign)];
  const eng::Rect r = BannerRect(w, h, ad.atTop);
  const float bh = r.h;
  hs::panel(r, hs::kPanel, k);
  const float pad = 10 * k;
  eng::Gui::image({r.x + pad, r.y + pad * 0.5f, bh * 1.4f, bh - pad}, eng::SpriteRef::named(c.sprite));
  const float textX = r.x + bh * 1.4f + 2 * pad;
  // The limit leaves room for the tag and three pads, which ends the text two pads before the tag.
  hs::text(c.banner, {textX, r.center().y}, bh * 0.34f, hs::kText, true, eng::TextAnchor::MiddleLeft,
           r.xMax() - textX - 44 * k - 3 * pad);
  // The tag says what it is: the game's own advert.
  const eng::Rect tag{r.xMax() - pad - 44 * k, r.center().y - 11 * k, 44 * k, 22 * k};
  eng::Gui::fill(tag, hs::kHot);
  hs::text("AD", tag.center(), 14 * k, hs::kSpace, true);
}

void HouseAdView::drawCard(float w, float h, float k) {
  HouseAdNetwork* n = network();
  const HouseAdNetwork::Ad& ad = *n->openCard();
  // Refers to the static table, not to the ad. Either button below can drop the ad and leave `ad`
  // dangling, so after them only `c` and the values already worked out may be used.
  const HouseAdCampaign& c = houseAdCampaigns()[static_cast<std::size_t>(ad.campaign)];
  const bool rewarded = paysReward(ad.format);
  // Read once, so the bar, the number and the choice of button agree within one drawing pass.
  const double left = n->rewardSecondsLeft();

  eng::Gui::fill({0, 0, w, h}, hs::rgb(0x070b1a, 0.94f));
  // At 1280 by 720 the fixed sizes win, 980 by 520, and the card sits at 150, 100; on narrower
  // screens the share of the width takes over.
  const float cw = std::min(w * 0.86f, 980 * k), ch = std::min(h * 0.8f, 520 * k);
  const eng::Rect card{(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
  hs::panel(card, hs::kPanel, k);
  const float pad = 28 * k;

  // The picture, on a lighter plate with a soft cyan frame.
  const eng::Rect plate{card.x + pad, card.y + pad + 20 * k, cw * 0.42f, ch - 2 * pad - 20 * k};
  eng::Gui::fill(plate, hs::kPanelLight);
  eng::Gui::fill({plate.x, plate.yMax() - 3 * k, plate.w, 3 * k}, hs::kAccent);
  eng::Gui::image({plate.x + pad, plate.y + pad, plate.w - 2 * pad, plate.h - 2 * pad}, eng::SpriteRef::named(c.sprite));

  const float tx = plate.xMax() + pad;
  const char* kind = ad.format == AdFormat::AppOpen ? "STARLANE" : rewarded ? "REWARDED - STARLANE" : "SPONSORED - STARLANE";
  // Text stays clear of the close button on the right.
  const float textWidth = card.xMax() - tx - 70 * k;
  hs::text(kind, {tx, card.y + pad + 6 * k}, 15 * k, hs::kAccent, true, eng::TextAnchor::UpperLeft, textWidth);
  hs::text(c.headline, {tx, card.y + pad + 40 * k}, 34 * k, hs::kText, true, eng::TextAnchor::UpperLeft, textWidth);
  // May run wider than the lines above: at scale 1 it starts 128 pixels below the card's top,
  // while the close button ends at 54.
  hs::text(c.body, {tx, card.y + pad + 100 * k}, 21 * k, hs::rgb(0x9fc4ff), false, eng::TextAnchor::UpperLeft,
           card.xMax() - tx - pad);

  // The call to action; it ends the card like the close button, the reward already counted.
  const float bw = std::min(260 * k, card.xMax() - pad - tx), bh = 58 * k;
  const eng::Rect action{tx, card.yMax() - pad - bh, bw, bh};
  const bool counting = rewarded && left > 0;
  if (counting) {
    // The lower bound keeps the division below from ever being by zero.
    const double total = std::max(0.001, n->config().rewardSeconds);
    // With 5 seconds in total and 2 left, the bar is 0.6 full. The label rounds up, so 1.2 seconds
    // read as 2 and it never shows 0 while counting.
    const float done = static_cast<float>(1.0 - left / total);
    eng::Gui::fill(action, hs::kPanelLight);
    eng::Gui::fill({action.x, action.y, action.w * done, action.h}, hs::rgb(0x1f8fc7));
    hs::text("REWARD IN " + std::to_string(static_cast<int>(std::ceil(left))), action.center(), 22 * k, hs::kText, true);
  } else {
    // This button exists only once nothing is counting, which matches HouseAdKeys ignoring the
    // confirming keys until then.
    eng::Gui::setNextControlName("HouseAdAction");
    if (eng::Gui::button(action, "")) close("action");
    // Painted over the button with a 2-pixel margin; the click was already tested on the full
    // rectangle.
    eng::Gui::fill({action.x + 2, action.y + 2, action.w - 4, action.h - 4}, hs::kHot);
    hs::text(rewarded ? "CLAIM REWARD" : c.action, action.center(), 22 * k, hs::kSpace, true);
  }

  // Close, top right; on a rewarded card it forfeits the reward while counting.
  const float cs = 44 * k;
  const eng::Rect x{card.xMax() - cs - 10 * k, card.y + 10 * k, cs, cs};
  eng::Gui::setNextControlName("HouseAdClose");
  if (eng::Gui::button(x, "")) close("close button");
  // Greyed while counting, though the button under it still works.
  hs::text("X", x.center(), 22 * k, counting ? hs::kDisabled : hs::kText, true);
}

}  // namespace starlane
