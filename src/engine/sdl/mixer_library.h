#pragma once
// SDL2_mixer, opened when a window run first opens its sound device rather
// than linked: with the codecs and synthesisers under it that is some fifty
// libraries, and loading them was half of every start-up, headless runs
// (which play nothing) included. Missing, the game plays silently.

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace eng::sdl {

struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;

  // The one the game was built against.
  static constexpr const char* kSystemFile = "libSDL2_mixer-2.0.so.0";

  // The library in `file` with every function above, or null with the reason
  // in *error. One that opens stays loaded for the rest of the process: the
  // device's close may still run on its own thread while the process exits.
  static std::unique_ptr<const MixerLibrary> open(const char* file, std::string* error);

  // The system's mixer, opened by the first call (on the frame thread) and
  // kept; later calls give the same answer. Null, with the reason in *error,
  // when it is missing.
  static const MixerLibrary* shared(std::string* error);
};

}  // namespace eng::sdl
