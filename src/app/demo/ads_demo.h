#pragma once
// AdsDemo: the house ads on their own, to look at and to try every path.
// Keys: 1 interstitial, 2 rewarded video, 3 rewarded interstitial, 4 app-open
// card, 5 the wait overlay then an interstitial, B banner on and off.
// `autoShow` puts one up as soon as it has loaded (for screenshots).

#include "ui/screen_controller.h"

#include <string>

namespace eng {
class ComponentRegistry;
}

namespace starlane {

class AdsDemo : public ScreenController {
  STARLANE_COMPONENT(AdsDemo, ScreenController)
 public:
  std::string autoShow;  // "interstitial", "rewarded", "rewardedInterstitial", "appOpen", "overlay", "banner"

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  void onGui() override;

 private:
  void show(const std::string& what);
  bool shown_ = false;
  bool banner_ = false;
};

void registerAdsDemoComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
