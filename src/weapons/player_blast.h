#pragma once
// PlayerBlast: the ship's screen-wide blast. For one second the main
// controller's `damageEnemies` is up, and the controller hurts every enemy
// inside the camera's trigger at each physics step.
//
// PlayerScript::Blast starts this routine on the ship. A blast that starts
// while another runs extends it: the flag goes down only when the last one
// ends, so the second blast still lasts its full second.
//
// What the player sees and hears is content: the children of the level's
// "BlastFlash" object (animated flashes that switch themselves off) are
// switched on afresh at every blast (not with reduced flashing), and the
// sound on its AudioSource plays; a level without one blasts unseen.

#include "engine/core/class_state.h"
#include "engine/core/routine.h"

#include <cstdint>

namespace starlane {

class PlayerBlast {
 public:
  static constexpr float kDuration = 1.0f;
  static constexpr const char* kFlashObject = "BlastFlash";

  // The timed routine; without a main controller it does nothing.
  static eng::Routine Blast();

 private:
  static inline std::uint64_t lastBlast = 0;  // the most recent blast's number
  static void resetClassState() { lastBlast = 0; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
