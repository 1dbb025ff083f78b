#pragma once
// TutorialTrigger: opens a one-time tutorial page of the level's tutorial
// dialog, once per save (the in-game screen stores it as seen).
//
// With a 2D trigger collider it waits for "ActivationDetector", like the
// course's event triggers, so a page can explain what is about to come into
// view; without one it opens at the level's start, once play has begun (the
// start itself unpauses the game, which would undo the tutorial's pause).

#include "engine/core/component.h"

#include <string>

namespace starlane {

class TutorialTrigger : public eng::Component {
  STARLANE_COMPONENT(TutorialTrigger, eng::Component)
 public:
  std::string sectionName;  // the page of the tutorial dialog, and the "seen" key

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;
  void onTriggerEnter(eng::Collider2D& other) override;

 private:
  void Open();
  bool done_ = false;
};

}  // namespace starlane
