/*
 * Installs the audio service and settles which backend the voices go to. installAudio() asks the
 * registered opener for a device, and the AudioSystem constructor replaces a null result with the
 * headless backend, so backend() has an object to return. An opener set after installation has no
 * effect on the system already made.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {
namespace {
AudioDeviceOpener gOpener = nullptr;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<HeadlessAudioBackend>();
  headless_ = dynamic_cast<HeadlessAudioBackend*>(backend_.get());
}

void AudioSystem::beginFrame(float unscaledDt) { backend_->update(unscaledDt); }

void setAudioDeviceOpener(AudioDeviceOpener opener) { gOpener = opener; }

AudioSystem& installAudio(Engine& engine, bool headless) {
  registerAudioComponents(engine.registry());
  // A repeated call returns the existing system, whatever `headless` says this time.
  if (AudioSystem* existing = engine.system<AudioSystem>()) return *existing;
  std::unique_ptr<AudioBackend> backend;
  if (!headless) {
    // This text is the logged reason when no opener was set; an opener can replace it with its
    // own.
    std::string error = "this build has no sound device support";
    if (gOpener) backend = gOpener(&error);
    if (!backend) Log::warning("Audio: no sound device ({}); the game runs silent", error);
  }
  AudioSystem* system = engine.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  Log::info("Audio: voices go to the {} backend", system->backend().name());
  return *system;
}

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>(); }

AudioSystem* audioSystem() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->system<AudioSystem>() : nullptr;
}

}  // namespace eng
