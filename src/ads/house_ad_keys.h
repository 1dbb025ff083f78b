#pragma once
// HouseAdKeys: while a house card is open, its keys are the card's. It runs
// before every screen and takes Escape and pad B (close the card) and Enter
// and pad A (the card's button), so the screen underneath never acts on a
// press meant for the ad: Escape on the title would otherwise quit the game.
// The view (HouseAdView) draws last; this part must read first, hence two
// components.

#include "engine/core/component.h"

namespace starlane {

class HouseAdKeys : public eng::Component {
  STARLANE_COMPONENT(HouseAdKeys, eng::Component)
 public:
  static constexpr int kExecutionOrder = -1000;
  void onUpdate() override;
};

}  // namespace starlane
