// The mixer is opened on first use: a missing or wrong library is a reason,
// never a crash, so the game can go on silently.

#include "engine/sdl/mixer_library.h"

#include <gtest/gtest.h>

namespace eng::sdl {
namespace {

TEST(MixerLibrary, TheSystemMixerHasEveryFunction) {
  std::string error;
  std::unique_ptr<const MixerLibrary> lib = MixerLibrary::open(MixerLibrary::kSystemFile, &error);
  ASSERT_NE(lib, nullptr) << error;
  EXPECT_NE(lib->OpenAudioDevice, nullptr);
  EXPECT_NE(lib->UnregisterAllEffects, nullptr);
  EXPECT_EQ(MixerLibrary::shared(&error), MixerLibrary::shared(&error));
}

TEST(MixerLibrary, AMissingOrWrongLibraryIsRefusedWithAReason) {
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"libstarlane-no-such-mixer.so.0", "cannot open libstarlane-no-such-mixer.so.0"},
      // SDL itself opens, but it is not the mixer.
      {"libSDL2-2.0.so.0", "libSDL2-2.0.so.0 has no Mix_OpenAudioDevice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(MixerLibrary::open(c.file, &error), nullptr) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng::sdl
