#pragma once
// Per-level resets: the class-wide lookups that belong to one level (the
// enemies' ship and pools, the projectiles' counters, the pickups' pools) are
// emptied when a level's controller is created, before anything of the new
// level looks them up.
//
// Each class registers its own reset, so the controller needs to know none of
// them:
//
//   class EnemyScript {
//     static void ResetStaticVariables();
//     STARLANE_LEVEL_RESET(ResetStaticVariables);
//   };
//
// This is not the tests' reset of all class state (STARLANE_CLASS_STATE):
// run-long state (the progress store's current level, the game events, the
// audio singletons, the screen corners) survives a level start.

#include <vector>

namespace starlane {

class LevelReset {
 public:
  using ResetFn = void (*)();
  // Registers a reset; returns true so it can initialise a static.
  static bool add(ResetFn fn);
  // Runs every registered reset, in registration order.
  static void runAll();
};

}  // namespace starlane

#define STARLANE_LEVEL_RESET(resetFn) \
  static inline const bool kLevelResetRegistered_ = ::starlane::LevelReset::add(&resetFn)
