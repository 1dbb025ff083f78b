#pragma once
// AudioSystem: the engine's audio service. It owns the backend the players'
// voices sound on and moves it on once a frame. With no sound device the game
// runs silent instead of failing: installAudio falls back to the headless
// backend, which keeps the same play state and positions.

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

#include <memory>
#include <string>

namespace eng {

class ComponentRegistry;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  // Null unless the voices go to the headless backend (tests read what plays from it).
  HeadlessAudioBackend* headless() { return headless_; }

  void beginFrame(float unscaledDt) override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  HeadlessAudioBackend* headless_ = nullptr;
};

// How the platform layer opens the sound device; null with *error set when it cannot.
using AudioDeviceOpener = std::unique_ptr<AudioBackend> (*)(std::string* error);
// The SDL layer names its mixer here before installAudio(engine, false).
void setAudioDeviceOpener(AudioDeviceOpener opener);

// Adds the audio system (once) and registers the audio components. Headless,
// or when the device does not open, voices go to the headless backend (the
// latter with one warning).
AudioSystem& installAudio(Engine& engine, bool headless);
void registerAudioComponents(ComponentRegistry& registry);

// The running engine's audio system, or null when audio is not installed.
AudioSystem* audioSystem();

}  // namespace eng
