/*
 * Loads SDL2_mixer at run time and fills a table of its function pointers. open() succeeds only
 * when every listed function is found, and shared() wraps it in a single attempt for the whole
 * process, whose outcome and error text are remembered.
 */
#include "engine/sdl/mixer_library.h"

#include "engine/core/log.h"
#include "engine/core/runtime_library.h"

namespace eng::sdl {

std::unique_ptr<const MixerLibrary> MixerLibrary::open(const char* file, std::string* error) {
  RuntimeLibrary so;
  auto lib = std::make_unique<MixerLibrary>();
  // The chain stops at the first failure, so the error read below belongs to that step.
  const bool ok = so.open(file) && so.find("Mix_OpenAudioDevice", lib->OpenAudioDevice) &&
                  so.find("Mix_AllocateChannels", lib->AllocateChannels) &&
                  so.find("Mix_CloseAudio", lib->CloseAudio) && so.find("Mix_QuickLoad_RAW", lib->QuickLoad_RAW) &&
                  so.find("Mix_FreeChunk", lib->FreeChunk) &&
                  so.find("Mix_PlayChannelTimed", lib->PlayChannelTimed) &&
                  so.find("Mix_HaltChannel", lib->HaltChannel) && so.find("Mix_ExpireChannel", lib->ExpireChannel) &&
                  so.find("Mix_Playing", lib->Playing) && so.find("Mix_Pause", lib->Pause) &&
                  so.find("Mix_Resume", lib->Resume) && so.find("Mix_Volume", lib->Volume) &&
                  so.find("Mix_RegisterEffect", lib->RegisterEffect) &&
                  so.find("Mix_UnregisterAllEffects", lib->UnregisterAllEffects);
  if (!ok) {
    if (error) *error = so.error();
    return nullptr;
  }
  // Reached only with a full table, so a library that lacks a function is never kept.
  so.keep();
  return lib;
}

const MixerLibrary* MixerLibrary::shared(std::string* error) {
  static std::string why;
  // The initialiser runs once, even after a failure: a missing library is not tried again, and
  // later callers get the stored reason.
  static const MixerLibrary* lib = [] {
    const MixerLibrary* opened = open(kSystemFile, &why).release();  // kept: see open()
    if (opened) Log::info("Audio: opened {}", kSystemFile);
    return opened;
  }();
  if (!lib && error) *error = why;
  return lib;
}

}  // namespace eng::sdl
