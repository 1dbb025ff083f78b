#include "weapons/player_blast.h"

#include "core/level_host.h"

namespace starlane {

namespace {
void setDamageEnemies(bool on) {
  if (LevelHost* host = LevelHost::current()) host->SetDamageEnemies(on);
}
}  // namespace

eng::Routine PlayerBlast::Blast() {
  const std::uint64_t mine = ++lastBlast;
  setDamageEnemies(true);
  co_await eng::waitSeconds(kDuration);
  if (mine == lastBlast) setDamageEnemies(false);
}

}  // namespace starlane
