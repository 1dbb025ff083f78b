#include "weapons/player_blast.h"

#include "audio/sound_fx_manager.h"
#include "core/level_host.h"
#include "engine/audio/audio_source.h"
#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace starlane {

namespace {
void setDamageEnemies(bool on) {
  if (LevelHost* host = LevelHost::current()) host->SetDamageEnemies(on);
}
// The holder stays on (only active objects can be found); its flashes go off
// and on again, so a blast during a blast restarts them.
void showFlash() {
  eng::SceneObject* holder = eng::World::find(PlayerBlast::kFlashObject);
  if (!holder) return;
  // A flash over the whole screen is what reduced flashing spares the player.
  if (!eng::Accessibility::reduceFlashing())
    for (eng::SceneObject* flash : holder->children()) {
      flash->setActive(false);
      flash->setActive(true);
    }
  if (auto* source = holder->getComponent<eng::AudioSource>())
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
}
}  // namespace

eng::Routine PlayerBlast::Blast() {
  const std::uint64_t mine = ++lastBlast;
  setDamageEnemies(true);
  showFlash();
  co_await eng::waitSeconds(kDuration);
  if (mine == lastBlast) setDamageEnemies(false);
}

}  // namespace starlane
