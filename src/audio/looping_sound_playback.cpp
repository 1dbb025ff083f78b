/*
 * Keeps one player slot per sound: onCreate makes the slots, Play fills the empty ones with loops
 * from SoundFxManager, and Stop halts the players and empties the slots again.
 */
#include "audio/looping_sound_playback.h"

#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"

#include <algorithm>

namespace starlane {

STARLANE_MESSAGES(LoopingSoundPlayback, STARLANE_MSG(Play), STARLANE_MSG(Stop))

void LoopingSoundPlayback::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("sounds", &LoopingSoundPlayback::sounds).add("shouldAutostart", &LoopingSoundPlayback::shouldAutostart);
}

void LoopingSoundPlayback::onCreate() {
  if (!sounds.empty()) audioPlayers.assign(sounds.size(), {});
}

void LoopingSoundPlayback::onStart() {
  if (shouldAutostart) Play();
}

void LoopingSoundPlayback::Play() {
  SoundFxManager* manager = SoundFxManager::mInstance.get();
  if (!manager) return;
  // The lists can differ in length if sounds changed after onCreate; the shorter one bounds the
  // loop.
  const std::size_t count = std::min(sounds.size(), audioPlayers.size());
  for (std::size_t i = 0; i < count; ++i)
    if (!audioPlayers[i]) audioPlayers[i] = manager->Loop(sounds[i], 1);
}

void LoopingSoundPlayback::Stop() {
  for (auto& entry : audioPlayers) {
    // The player may be gone already; its slot is emptied either way.
    if (PooledAudioPlayer* player = entry.get()) player->Stop();
    entry.reset();
  }
}

}  // namespace starlane
