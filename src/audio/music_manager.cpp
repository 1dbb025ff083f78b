/*
 * Plays one looping music track at a time through the AudioSource on the manager's own object.
 * onCreate loads the stored switch and volume and claims mInstance, then onStart begins playback
 * when the switch is on. The swap methods put a new clip on the source, clear mAudioHasBegin and
 * go through TurnOn, where play() is called. mIsOn and mAudioHasBegin are static, so they belong
 * to the class and not to one instance.
 */
#include "audio/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"

#include <string>

namespace starlane {

void MusicManager::resetClassState() {
  mInstance.reset();
  mAudioHasBegin = false;
  mIsOn = true;
}

void MusicManager::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("defaultMusicAudioClip", &MusicManager::defaultMusicAudioClip)
      .add("globalVolume", &MusicManager::globalVolume);
}

eng::AudioSource* MusicManager::player() const { return getComponent<eng::AudioSource>(); }

void MusicManager::onCreate() {
  const std::string musicIsOn = eng::Prefs::getString(pref_keys::kMusicIsOn, "true");
  mIsOn = musicIsOn == "true";
  eng::Log::info("MusicManager musicIsOn={}", musicIsOn);

  // The duplicate returns before it reads the volume or touches mInstance, so the first manager
  // stays the registered one.
  if (mInstance && mInstance.get() != this) {
    eng::Log::info("MusicManager Destroying new instance");
    eng::World::destroy(&object());
    return;
  }
  eng::Log::info("MusicManager Assigning instance");
  mInstance = this;
  globalVolume = eng::Prefs::getFloat(pref_keys::kMusicVolume, kDefaultVolume);
  eng::World::dontDestroyOnLoad(&object());
}

void MusicManager::onStart() {
  eng::Log::info("MusicManager Start");
  if (mIsOn) TurnOn(true, true);
}

void MusicManager::TurnOn(bool shouldTurnOn, bool shouldSaveToPref) {
  eng::Log::info("MusicManager::TurnOn {} mAudioHasBegin={}", shouldTurnOn, mAudioHasBegin);
  mIsOn = shouldTurnOn;
  if (shouldSaveToPref) eng::Prefs::setString(pref_keys::kMusicIsOn, shouldTurnOn ? "true" : "false");
  if (!shouldTurnOn) {
    StopMusic();
    return;
  }
  eng::AudioSource* source = player();
  // A second TurnOn(true) stops here, so music that has begun is not restarted from its beginning.
  if (mAudioHasBegin || !source) return;
  mAudioHasBegin = true;
  if (source->clip()) {
    source->setVolume(globalVolume);
    source->play();
  }
}

void MusicManager::StopMusic() {
  // mAudioHasBegin guards the stop, so repeated calls do nothing.
  if (!mAudioHasBegin) return;
  mAudioHasBegin = false;
  if (eng::AudioSource* source = player()) source->stop();
}

void MusicManager::SwapMusic(const eng::AudioClipRef& musicClip) {
  if (eng::AudioSource* source = player()) {
    source->setClip(musicClip);
    source->setLoop(true);
    source->setVolume(globalVolume);
  }
  // TurnOn would return early if the flag were still set, and the new clip would not be started.
  // Passing mIsOn keeps the switch as it is, and false skips the preference write. With the music
  // off, the clip just waits on the source.
  mAudioHasBegin = false;
  TurnOn(mIsOn, false);
}

void MusicManager::SwapToDefaultMusic() {
  if (defaultMusicAudioClip.empty()) {
    eng::Log::warning("MusicManager: no default music to swap to");
    return;
  }
  eng::AudioSource* source = player();
  if (source) source->stop();
  // The pick is used as an index, so it must stay below the size: with three clips, 0, 1 or 2.
  const int pick = eng::Random::range(0, static_cast<int>(defaultMusicAudioClip.size()));
  if (source) {
    source->setClip(defaultMusicAudioClip[static_cast<std::size_t>(pick)]);
    source->setLoop(true);
    source->setVolume(globalVolume);
  }
  mAudioHasBegin = false;
  TurnOn(mIsOn, false);
}

eng::AudioClipRef MusicManager::GetPlayingAudioClip() const {
  if (!mAudioHasBegin) return {};
  const eng::AudioSource* source = player();
  return source ? source->clip() : eng::AudioClipRef{};
}

void MusicManager::SetGlobalVolume(float volume) {
  if (eng::AudioSource* source = player()) {
    source->setVolume(volume);
    globalVolume = volume;
  }
  eng::Prefs::setFloat(pref_keys::kMusicVolume, globalVolume);
}

}  // namespace starlane
