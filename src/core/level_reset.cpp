#include "core/level_reset.h"

namespace starlane {

namespace {
// Function-local so registrations from other files' static initialisers
// always find it built.
std::vector<LevelReset::ResetFn>& resets() {
  static std::vector<LevelReset::ResetFn> fns;
  return fns;
}
}  // namespace

bool LevelReset::add(ResetFn fn) {
  resets().push_back(fn);
  return true;
}

void LevelReset::runAll() {
  for (ResetFn fn : resets()) fn();
}

}  // namespace starlane
