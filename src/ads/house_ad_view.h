#pragma once
// HouseAdView: puts the house network's ads on screen and ends them. It drives
// the network once a frame, draws the banner strip and the full-screen cards
// in the interface pass (over every camera), and closes an open card when the
// player clicks its close button (keys: HouseAdKeys), when the window loses
// focus, and when the game quits, so every card ends in "closed".
//
// It does nothing while another network is installed.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace starlane {

class HouseAdNetwork;

class HouseAdView : public eng::Component {
  STARLANE_COMPONENT(HouseAdView, eng::Component)
 public:
  // Last, so the cards cover every other interface drawing; AdMobListener acts
  // on a frame's events in the next frame.
  static constexpr int kExecutionOrder = 1000;
  static inline eng::Ref<HouseAdView> instance;

  void onCreate() override;
  void onUpdate() override;
  void onGui() override;
  void onAppFocus(bool focused) override;
  void onAppPause(bool paused) override;
  void onAppQuit() override;
  void onDestroy() override;

  // The installed network when it is the house network, else null.
  static HouseAdNetwork* network();
  // Where the banner strip goes in a screen of w x h pixels, from the top-left
  // corner: screens keep their small buttons out of it.
  static eng::Rect BannerRect(float w, float h, bool atTop);

 private:
  void drawBanner(float w, float h, float k);
  void drawCard(float w, float h, float k);
  void close(const char* why);

  static void resetClassState() { instance.reset(); }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
