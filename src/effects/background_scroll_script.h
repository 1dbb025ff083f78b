#pragma once
// BackgroundScrollScript: a strip that slides left at a steady speed and jumps
// back by one period, for backdrops whose pattern repeats every -resetXPos.
//
// The jump keeps what the last frame overshot, so the pattern never stutters.

#include "engine/core/component.h"

namespace starlane {

class BackgroundScrollScript : public eng::Component {
  STARLANE_COMPONENT(BackgroundScrollScript, eng::Component)
 public:
  float scrollSpeed = -0.48f;  // local units per second
  float resetXPos = -0.64f;

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;
  void onLateUpdate() override;
};

}  // namespace starlane
