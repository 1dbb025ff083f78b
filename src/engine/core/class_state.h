#pragma once
// Class-wide state (singletons, per-level lookups, static switches) outlives
// scenes by design; nothing resets it but its own code. Tests start each case
// from fresh state: every class with such state registers one reset function
// here, and the test harness calls resetAll().
//
//   class GameEvents {
//     static void resetClassState();
//     STARLANE_CLASS_STATE(resetClassState);
//   };

#include <vector>

namespace eng {

class ClassState {
 public:
  using ResetFn = void (*)();
  static bool add(ResetFn fn);
  static void resetAll();
};

}  // namespace eng

#define STARLANE_CLASS_STATE(resetFn) \
  static inline const bool kClassStateRegistered_ = ::eng::ClassState::add(&resetFn)
