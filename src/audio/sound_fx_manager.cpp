/*
 * Plays each effect by handing its clip to a player from a reusable pool. onCreate claims
 * mInstance, fills the pool if it is empty and loads the switch and volume. Clip requests go
 * through GetFreeAudioPlayer, which picks a player and moves currentAudioPlayerIndex past it. A
 * player becomes available again when it is stopped or its clip's time has run out. The switch
 * blocks new one-shot effects, while loops are started anyway and held paused.
 */
#include "audio/sound_fx_manager.h"

#include "audio/pooled_audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"

#include <string>

namespace starlane {

namespace {

// A missing player or source counts as not looping.
bool loops(const PooledAudioPlayer* player) {
  const eng::AudioSource* source = player ? player->audioPlayer.get() : nullptr;
  return source && source->loop();
}

// Compares the clip only. Stop() leaves the clip on the source, so a match does not prove that the
// player is busy.
bool holds(const PooledAudioPlayer* player, const eng::AudioClipRef& clip) {
  const eng::AudioSource* source = player ? player->audioPlayer.get() : nullptr;
  return source && source->clip() == clip;
}

}  // namespace

void SoundFxManager::resetClassState() { mInstance.reset(); }

void SoundFxManager::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("popupOpenSound", &SoundFxManager::popupOpenSound)
      .add("joystickNavSound", &SoundFxManager::joystickNavSound)
      .add("buttonClickSound", &SoundFxManager::buttonClickSound)
      .add("menuSlidingSound", &SoundFxManager::menuSlidingSound)
      .add("scoreSound", &SoundFxManager::scoreSound)
      .add("globalVolume", &SoundFxManager::globalVolume)
      .add("audioPlayers", &SoundFxManager::audioPlayers);
}

void SoundFxManager::onCreate() {
  const std::string soundIsOn = eng::Prefs::getString(pref_keys::kSoundIsOn, "true");
  mIsOn = soundIsOn == "true";
  eng::Log::info("SoundFXManager soundIsOn={}", soundIsOn);

  // The duplicate leaves before it builds a pool, so no second set of players is created.
  if (mInstance && mInstance.get() != this) {
    eng::Log::info("Destroying SoundFXManager");
    eng::World::destroy(&object());
    return;
  }
  mInstance = this;
  currentAudioPlayerIndex = 0;

  // Players already listed in the field are kept. Otherwise each new child needs Init(), because
  // Play and Loop on a player return early without an AudioSource.
  if (audioPlayers.empty()) {
    audioPlayers.reserve(kPooledPlayerCount);
    for (int i = 0; i < kPooledPlayerCount; ++i) {
      eng::SceneObject* child = eng::World::createObject("PooledAudioPlayer", &object());
      auto* player = child->addComponent<PooledAudioPlayer>();
      player->Init();
      audioPlayers.emplace_back(player);
    }
  }

  globalVolume = eng::Prefs::getFloat(pref_keys::kSoundVolume, 1);
  eng::World::dontDestroyOnLoad(&object());
}

void SoundFxManager::onStart() {
  musicAudioPlayer = getComponent<eng::AudioSource>();
  eng::Log::info("audioSource={}", musicAudioPlayer ? object().name() + " (AudioSource)" : std::string("null"));
}

void SoundFxManager::Play(const eng::AudioClipRef& audioClipToPlay) {
  if (!mIsOn || !audioClipToPlay) return;
  // The player may still be busy when the whole pool is in use; its old clip is then replaced.
  if (PooledAudioPlayer* player = GetFreeAudioPlayer()) player->Play(audioClipToPlay, globalVolume);
}

// This source is outside the pool, so StopAllSounds, TurnOn and FadeOut do not reach it.
void SoundFxManager::Play(eng::AudioSource* audioPlayer) {
  if (!mIsOn || !audioPlayer) return;
  audioPlayer->setVolume(globalVolume);
  audioPlayer->play();
}

PooledAudioPlayer* SoundFxManager::Loop(const eng::AudioClipRef& audioClipToPlay, float volume) {
  if (!audioClipToPlay) return nullptr;
  PooledAudioPlayer* player = GetFreeAudioPlayer();
  if (!player) return nullptr;
  player->Loop(audioClipToPlay, volume);
  // Started even while off, so that switching the sound on brings it back.
  if (!mIsOn) player->Pause(true);
  // The pool still owns the player and may hand it out again later, so a caller that keeps the
  // pointer should check which clip it holds.
  return player;
}

void SoundFxManager::PlayClickSound() { Play(buttonClickSound); }

void SoundFxManager::Click() {
  if (SoundFxManager* fx = mInstance.get()) fx->PlayClickSound();
}

void SoundFxManager::StopAllSounds() {
  for (const auto& ref : audioPlayers)
    if (PooledAudioPlayer* player = ref.get()) player->Stop();
}

void SoundFxManager::SetGlobalVolume(float volume) {
  globalVolume = volume;
  eng::Prefs::setFloat(pref_keys::kSoundVolume, volume);
}

void SoundFxManager::TurnOn(bool shouldTurnOn) {
  mIsOn = shouldTurnOn;
  for (const auto& ref : audioPlayers) {
    PooledAudioPlayer* player = ref.get();
    // Pause(false) calls play(), so it must reach loops only. Stop() clears the loop flag, which
    // keeps stopped players silent here. One-shot effects already running when the switch goes off
    // play to their end.
    if (player && player->IsLooping()) player->Pause(!shouldTurnOn);
  }
  eng::Prefs::setString(pref_keys::kSoundIsOn, shouldTurnOn ? "true" : "false");
}

void SoundFxManager::FadeOut(const eng::AudioClipRef& audioClip) {
  if (!audioClip) return;
  for (const auto& ref : audioPlayers) {
    PooledAudioPlayer* player = ref.get();
    // Several players can hold the same clip, and each gets its own fade.
    if (holds(player, audioClip)) player->FadeOut();
  }
}

bool SoundFxManager::IsPlaying(const eng::AudioClipRef& audioClip) const {
  return GetAudioPlayerPlaying(audioClip) != nullptr;
}

PooledAudioPlayer* SoundFxManager::GetAudioPlayerPlaying(const eng::AudioClipRef& audioClip) const {
  if (!audioClip) return nullptr;
  for (const auto& ref : audioPlayers) {
    PooledAudioPlayer* player = ref.get();
    // The isAvailable test rules out a stopped player that still carries the clip.
    if (player && !player->isAvailable && holds(player, audioClip)) return player;
  }
  return nullptr;
}

// Searches the ring once from the saved index. With 4 players, index 2 and only player 3 free, it
// checks 2, then 3, returns player 3 and saves index 0.
PooledAudioPlayer* SoundFxManager::GetFreeAudioPlayer() {
  const int count = static_cast<int>(audioPlayers.size());
  if (count == 0) return nullptr;
  // The index is a public field and the list can have any size, so it is brought back into range
  // before it is used.
  if (currentAudioPlayerIndex < 0 || currentAudioPlayerIndex >= count) currentAudioPlayerIndex = 0;

  // First pass: the first free player from where the last search ended.
  const int start = currentAudioPlayerIndex;
  int chosen = start;  // all busy: the one handed out longest ago is cut off
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    currentAudioPlayerIndex = index;
    const PooledAudioPlayer* player = audioPlayers[index].get();
    if (player && player->isAvailable) {
      chosen = index;
      break;
    }
  }

  // Second pass: never cut off a loop (level music, ambience) while a
  // non-looping player exists, busy or not.
  if (loops(audioPlayers[chosen].get())) {
    // Used when every other player loops too: the next one in the ring is then cut off. With 4
    // players, 1 chosen, 1 and 2 looping and 3 not, the search below replaces this 2 with 3.
    int replacement = (chosen + 1) % count;
    for (int step = 1; step < count; ++step) {
      const int index = (chosen + step) % count;
      const PooledAudioPlayer* player = audioPlayers[index].get();
      if (player && !loops(player)) {
        replacement = index;
        break;
      }
    }
    chosen = replacement;
  }

  // Starting after the player just handed out makes a fully busy pool take turns, so the
  // longest-running choice comes up first.
  currentAudioPlayerIndex = (chosen + 1) % count;
  return audioPlayers[chosen].get();
}

}  // namespace starlane
