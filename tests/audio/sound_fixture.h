#pragma once
// Shared set-up of the sound tests: a live scene, clips of known length, and
// the two managers on objects of their own.

#include "audio/music_manager.h"
#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <string>

namespace starlane::test {

class SoundTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installAudio(engine(), true);
    emptyScene();
  }
  // A restart of the game on the same preference file, back in a live scene.
  void restartGame() {
    restart();
    eng::installAudio(engine(), true);
    emptyScene();
  }

  // Silent, at a low rate so that long clips stay small.
  static eng::AudioClipRef clip(const std::string& name, float seconds) {
    eng::synth::PcmBuffer pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return eng::AudioClipRef::fromPcm(name, std::move(pcm));
  }

  // A manager as scenes carry it: its own audio player beside it.
  SoundFxManager* makeFx(const std::string& name = "SoundFX") {
    eng::SceneObject* o = eng::World::createObject(name);
    o->addComponent<eng::AudioSource>();
    return o->addComponent<SoundFxManager>();
  }
  MusicManager* makeMusic(const eng::AudioClipRef& sceneClip = {}, const std::string& name = "Music") {
    eng::SceneObject* o = eng::World::createObject(name);
    o->addComponent<eng::AudioSource>()->setClip(sceneClip);
    return o->addComponent<MusicManager>();
  }

  static eng::AudioSource& source(PooledAudioPlayer* p) { return *p->audioPlayer; }
  static eng::AudioSource& source(SoundFxManager* fx, int i) { return *fx->audioPlayers[static_cast<std::size_t>(i)]->audioPlayer; }
  static PooledAudioPlayer* player(SoundFxManager* fx, int i) { return fx->audioPlayers[static_cast<std::size_t>(i)].get(); }
  static int busyCount(SoundFxManager* fx) {
    int n = 0;
    for (const auto& p : fx->audioPlayers) n += p->isAvailable ? 0 : 1;
    return n;
  }
};

}  // namespace starlane::test
