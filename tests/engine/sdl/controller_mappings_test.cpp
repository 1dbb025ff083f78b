// The player's pad mappings: the file in the config folder, and the variable over it.

#include "engine/sdl/controller_mappings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng::sdl {
namespace {
namespace fs = std::filesystem;

// Checks how pad mappings reach SDL from a file and from SDL_GAMECONTROLLERCONFIG, and where the
// file is looked for. The fixture starts SDL's game controller subsystem and gives each test its
// own folder; a test loads mappings, then asks SDL by GUID for the name it holds, so no pad has to
// be connected. The path test needs only environment variables.
constexpr const char* kGuid = "03000000de0a0000ad0b000000000000";

std::string mappingName() {
  // SDL hands over a string the caller must free, or null when it has no mapping for the GUID.
  char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kGuid));
  std::string s = m ? m : "";
  SDL_free(m);
  // "guid,name,..." -> name
  const auto a = s.find(','), b = s.find(',', a + 1);
  // For "guid,File Pad,a:b0" with a 32-character GUID, a is 32 and b is 41, so 8 characters are
  // taken from 33. Without a comma the result is empty.
  return a == std::string::npos ? "" : s.substr(a + 1, b - a - 1);
}

class ControllerMappingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // ctest runs these tests side by side: a folder of their own, or one test's clean-up
    // deletes the other's file.
    dir = fs::temp_directory_path() /
          ("starlane-pads-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the variable would otherwise carry over
    // into later tests.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ControllerMappingsTest, TheFileAddsMappingsAndTheVariableWinsOverIt) {
  const fs::path file = dir / "gamecontrollerdb.txt";
  std::ofstream(file) << "# the player's pads\n"
                      << kGuid << ",File Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
  EXPECT_EQ(loadControllerMappings(file.string()), 1);
  EXPECT_EQ(mappingName(), "File Pad");

  // Swaps a and b under the same GUID and adds a line that is no mapping, which must not stop the
  // first from taking effect.
  setenv("SDL_GAMECONTROLLERCONFIG",
         (std::string(kGuid) + ",Variable Pad,a:b1,b:b0,platform:Linux,\nnot a mapping").c_str(), 1);
  EXPECT_EQ(loadControllerMappings(file.string()), 0);  // both map a pad SDL already knows
  EXPECT_EQ(mappingName(), "Variable Pad");
}

TEST_F(ControllerMappingsTest, NoFileIsFine) {
  EXPECT_EQ(loadControllerMappings((dir / "none.txt").string()), 0);
  EXPECT_EQ(loadControllerMappings(""), 0);
}

TEST(ControllerMappingFile, FollowsTheXdgConfigFolder) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied into strings because a later setenv may invalidate the pointers getenv returned.
  const std::string keepXdg = savedXdg ? savedXdg : "", keepHome = std::getenv("HOME");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(controllerMappingFile(), "/cfg/starlane/gamecontrollerdb.txt");
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(controllerMappingFile(), "/home/p/.config/starlane/gamecontrollerdb.txt");
  setenv("HOME", keepHome.c_str(), 1);
  // A variable that was unset is removed again instead of being left behind as an empty one.
  if (savedXdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace eng::sdl
