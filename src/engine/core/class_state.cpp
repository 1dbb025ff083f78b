/*
 * Keeps the registered reset functions in one list, which resetAll() runs in registration order.
 */
#include "engine/core/class_state.h"

namespace eng {
namespace {
// Registrations come from static initialisers in other sources, so the list is built on first use,
// whichever of them runs first.
std::vector<ClassState::ResetFn>& resets() {
  static std::vector<ClassState::ResetFn> r;
  return r;
}
}  // namespace

bool ClassState::add(ResetFn fn) {
  resets().push_back(fn);
  return true;
}

void ClassState::resetAll() {
  for (ResetFn fn : resets()) fn();
}

}  // namespace eng
