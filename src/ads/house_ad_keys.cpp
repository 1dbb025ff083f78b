/*
 * Takes the closing and confirming keys while a card is open and turns them into closeCard()
 * calls; with no card open the keys are left alone.
 */
#include "ads/house_ad_keys.h"

#include "ads/house_ad_network.h"
#include "ads/house_ad_view.h"
#include "engine/input/input_system.h"

namespace starlane {

namespace {
bool takeAny(std::initializer_list<const char*> keys) {
  bool any = false;
  for (const char* k : keys) {
    // No early return: every listed key pressed in this frame must be used up.
    if (!eng::Input::getKeyDown(k)) continue;
    any = true;
    eng::Input::useUp(k);  // its release must not reach a screen either
  }
  return any;
}
}  // namespace

void HouseAdKeys::onUpdate() {
  HouseAdNetwork* n = HouseAdView::network();
  if (!n || !n->openCard()) return;
  const bool close = takeAny({"escape", "joystick button 1", "menu", "home"});
  const bool act = takeAny({"return", "enter", "joystick button 0", "space"});
  // Closing wins when both were pressed. During the countdown a confirming key is swallowed
  // without effect.
  if (close) n->closeCard("Escape");
  else if (act && n->rewardSecondsLeft() <= 0) n->closeCard("action");
}

}  // namespace starlane
