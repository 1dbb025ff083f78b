/*
 * Plays random ambience through SoundFxManager by letting PlaySound schedule its own next call.
 */
#include "audio/random_delay_sound_playback.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/random.h"

namespace starlane {

STARLANE_MESSAGES(RandomDelaySoundPlayback, STARLANE_MSG(PlaySound))

void RandomDelaySoundPlayback::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("sounds", &RandomDelaySoundPlayback::sounds)
      .add("minDelayInSeconds", &RandomDelaySoundPlayback::minDelayInSeconds)
      .add("maxDelayInSeconds", &RandomDelaySoundPlayback::maxDelayInSeconds)
      .add("initialDelayInSeconds", &RandomDelaySoundPlayback::initialDelayInSeconds);
}

float RandomDelaySoundPlayback::nextDelay() const {
  return eng::Random::range(minDelayInSeconds, maxDelayInSeconds);
}

void RandomDelaySoundPlayback::onStart() {
  // Nothing to draw from: no chain at all.
  if (sounds.empty()) return;
  // With three sounds and the default delays, three calls come after 5 s and the extra one after 0
  // s; each then repeats every 5 s.
  for (std::size_t i = 0; i < sounds.size(); ++i) invoke("PlaySound", nextDelay());
  invoke("PlaySound", initialDelayInSeconds);
}

void RandomDelaySoundPlayback::PlaySound() {
  if (sounds.empty()) return;
  const int pick = eng::Random::range(0, static_cast<int>(sounds.size()));
  if (SoundFxManager* manager = SoundFxManager::mInstance.get())
    manager->Play(sounds[static_cast<std::size_t>(pick)]);
  // Scheduled outside the manager check, so a chain keeps running while no manager exists. Only an
  // empty sounds list ends it.
  invoke("PlaySound", nextDelay());
}

}  // namespace starlane
