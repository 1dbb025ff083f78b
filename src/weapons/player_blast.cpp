#include "weapons/player_blast.h"

#include "core/main_script.h"

namespace starlane {

namespace {
void setDamageEnemies(bool on) {
  if (MainScript* main = MainScript::GetInstance()) main->damageEnemies = on;
}
}  // namespace

eng::Routine PlayerBlast::Blast() {
  const std::uint64_t mine = ++lastBlast;
  setDamageEnemies(true);
  co_await eng::waitSeconds(kDuration);
  if (mine == lastBlast) setDamageEnemies(false);
}

}  // namespace starlane
