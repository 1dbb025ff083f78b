#pragma once
// PointerInputTargetScript: the object the ship follows in pointer mode, kept a
// little to the right of the finger.
//
// Declared for the ship, which snaps it onto itself and switches its follow on
// and off; turning touches into the target's position lands with the touch
// input. Until then no scene holds one and pointer mode has no target.

#include "engine/core/component.h"

namespace starlane {

class PointerInputTargetScript : public eng::Component {
  STARLANE_COMPONENT(PointerInputTargetScript, eng::Component)
 public:
  bool isActive = false;  // written by the ship: the target may follow the finger
  bool moved = false;     // the target moved in this frame's touch

  // Puts the target at its start place for a new level.
  virtual void Restart() {}
};

}  // namespace starlane
