/*
 * Adds the sound managers, the pooled player and the two ambience playback classes to the registry
 * it is given, which then knows them for scene files.
 */
#include "audio/audio_registry.h"

#include "audio/looping_sound_playback.h"
#include "audio/music_manager.h"
#include "audio/pooled_audio_player.h"
#include "audio/random_delay_sound_playback.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/registry.h"

namespace starlane {

void registerAudioManagerComponents(eng::ComponentRegistry& registry) {
  registry.add<SoundFxManager>();
  registry.add<PooledAudioPlayer>();
  registry.add<MusicManager>();
  registry.add<LoopingSoundPlayback>();
  registry.add<RandomDelaySoundPlayback>();
}

}  // namespace starlane
