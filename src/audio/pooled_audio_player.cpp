#include "audio/pooled_audio_player.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace starlane {

STARLANE_MESSAGES(PooledAudioPlayer, STARLANE_MSG(OnDonePlaying))

void PooledAudioPlayer::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("audioPlayer", &PooledAudioPlayer::audioPlayer).add("isAvailable", &PooledAudioPlayer::isAvailable);
}

void PooledAudioPlayer::onCreate() {
  // A player laid out in a scene may leave the field empty and carry its audio player beside it.
  if (!audioPlayer) audioPlayer = getComponent<eng::AudioSource>();
}

void PooledAudioPlayer::Init() { audioPlayer = object().addComponent<eng::AudioSource>(); }

void PooledAudioPlayer::Play(const eng::AudioClipRef& audioClipToPlay, float volume) {
  eng::AudioSource* source = audioPlayer.get();
  if (!source || !audioClipToPlay) return;
  isAvailable = false;
  source->setLoop(false);
  source->setVolume(volume);
  source->setClip(audioClipToPlay);
  source->setPitch(1);
  source->play();
  // Only the call for the clip now playing may free the player.
  cancelInvoke("OnDonePlaying");
  invoke("OnDonePlaying", audioClipToPlay.length());
}

void PooledAudioPlayer::Loop(const eng::AudioClipRef& audioClipToPlay, float volume) {
  eng::AudioSource* source = audioPlayer.get();
  if (!source || !audioClipToPlay) return;
  isAvailable = false;
  source->setLoop(true);
  source->setPitch(1);
  source->setVolume(volume);
  source->setClip(audioClipToPlay);
  source->play();
  // A loop has no end; a call still pending for an earlier clip must not strip this one.
  cancelInvoke("OnDonePlaying");
}

void PooledAudioPlayer::Pause(bool shouldPause) {
  eng::AudioSource* source = audioPlayer.get();
  if (!source) return;
  if (shouldPause)
    source->pause();
  else
    source->play();
}

bool PooledAudioPlayer::IsLooping() const {
  const eng::AudioSource* source = audioPlayer.get();
  return source && source->clip() && source->loop();
}

void PooledAudioPlayer::Stop() {
  isAvailable = true;
  eng::AudioSource* source = audioPlayer.get();
  if (!source) return;
  source->setLoop(false);
  source->stop();
}

void PooledAudioPlayer::OnDonePlaying() {
  isAvailable = true;
  eng::AudioSource* source = audioPlayer.get();
  if (!source) return;
  source->setClip({});
  source->setLoop(false);
  source->setPitch(1);
}

void PooledAudioPlayer::FadeOut() {
  eng::AudioSource* source = audioPlayer.get();
  if (!source || !source->clip()) return;
  startRoutine(FadeOutRoutine(source->clip()));
}

eng::Routine PooledAudioPlayer::FadeOutRoutine(eng::AudioClipRef clip) {
  for (;;) {
    eng::AudioSource* source = audioPlayer.get();
    // Freed and handed another clip meanwhile: the fade belonged to the old one.
    if (!source || !(source->clip() == clip)) co_return;
    if (source->volume() <= 0) {
      Stop();
      co_return;
    }
    source->setVolume(source->volume() - kFadeOutPerSecond * eng::Time::deltaTime());
    co_await eng::nextFrame();
  }
}

}  // namespace starlane
