#pragma once
// HelpPopupController: the first level's hint that the mouse or a finger can
// fly the ship. The pointer target hides it as soon as the pointer moves the
// ship; a player on keys or a pad sees it go once they fly or fire, or after a
// few seconds of flight. In on-screen-button mode it shows `padText`, and a
// finger on the screen counts as flying.

#include "engine/core/component.h"

#include <string>

namespace starlane {

class HelpPopupController : public eng::Component {
  STARLANE_COMPONENT(HelpPopupController, eng::Component)
 public:
  float secondsShown = 5;
  std::string padText;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;

 private:
  float shownFor_ = 0;
  bool padMode_ = false;
};

}  // namespace starlane
