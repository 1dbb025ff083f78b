#pragma once
// FlightControlsText: the first-flight page's list of controls, written from
// the player's own keys each time the page shows, so a player who rebound a
// key reads the key they chose. In on-screen-button mode it starts with the
// pad. The lines of the scene's text after the three key lines (the level's
// goal) are kept as they stand.

#include "engine/core/component.h"

#include <string>

namespace eng {
class ControlBindings;
}

namespace starlane {

class FlightControlsText : public eng::Component {
  STARLANE_COMPONENT(FlightControlsText, eng::Component)
 public:
  static constexpr int kKeyLines = 3;

  void onCreate() override;
  void onEnable() override;

  // The key lines for these controls ("ARROWS, WASD OR STICK  move the ship", ...).
  static std::string KeyLines(const eng::ControlBindings& controls);
  // How a direction set reads: "ARROWS", "WASD" and the player's own keys.
  static std::string MoveKeys(const eng::ControlBindings& controls);

 private:
  std::string goal_;
  bool created_ = false;
};

}  // namespace starlane
