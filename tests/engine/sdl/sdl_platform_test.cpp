// The platform under the main loop: events reach the input hook, closing the window ends the
// loop, and F11 switches full screen and is remembered. The window cases need a display
// (run them under xvfb-run with SDL_VIDEODRIVER=x11); on the dummy driver they are skipped.

#include "engine/core/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/sdl/sdl_platform.h"
#include "support/engine_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng::test {
namespace {

class SdlPlatformTest : public EngineTest {
 protected:
  static void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
  }
  static bool haveDisplay() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return !(d && std::strcmp(d, "dummy") == 0) && std::getenv("DISPLAY");
  }
};

TEST_F(SdlPlatformTest, EventsReachTheHookAndQuitEndsTheLoop) {
  sdl::SdlPlatform platform;
  sdl::PlatformOptions opts;
  opts.headless = true;
  opts.width = 640;
  opts.height = 360;
  ASSERT_TRUE(platform.open(engine(), opts));
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 360);
  EXPECT_EQ(platform.pixelHeight(), 360);
  int keys = 0;
  auto hook = [&](const SDL_Event& e) { keys += e.type == SDL_KEYDOWN; };
  pushKey(SDLK_SPACE, true);
  pushKey(SDLK_F11, true);  // no full screen off screen, but the game still sees the key
  EXPECT_TRUE(platform.pumpEvents(hook));
  EXPECT_EQ(keys, 2);
  EXPECT_FALSE(platform.fullscreen());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(platform.pumpEvents(hook));
  // Headless frames step by the fixed time and never wait.
  EXPECT_FLOAT_EQ(platform.waitForNextFrame(), 1.0f / 60.0f);
}

TEST_F(SdlPlatformTest, WindowOpensAt720pAndF11IsRemembered) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display";
  {
    sdl::SdlPlatform platform;
    ASSERT_TRUE(platform.open(engine(), {}));
    ASSERT_FALSE(platform.offscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.window(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(SDL_GetWindowFlags(platform.window()) & SDL_WINDOW_RESIZABLE);
    pushKey(SDLK_F11, true);
    platform.pumpEvents();
    EXPECT_TRUE(platform.fullscreen());
    EXPECT_TRUE(Screen::fullscreen());
    EXPECT_EQ(engine().prefs().getInt("window.fullscreen", 0), 1);
  }
  {
    // The next start comes back in full screen; the game can leave it.
    sdl::SdlPlatform platform;
    ASSERT_TRUE(platform.open(engine(), {}));
    EXPECT_TRUE(platform.fullscreen());
    Screen::setFullscreen(false);
    EXPECT_FALSE(platform.fullscreen());
    EXPECT_EQ(engine().prefs().getInt("window.fullscreen", 1), 0);
  }
}

// Full screen and back: the window and the frame come back to the size the
// player had, even where nothing restores a window by itself (no window manager).
TEST_F(SdlPlatformTest, ASecondF11ComesBackToTheWindowsSize) {
  if (!haveDisplay()) GTEST_SKIP() << "needs a display";
  sdl::SdlPlatform platform;
  ASSERT_TRUE(platform.open(engine(), {}));
  SDL_SetWindowSize(platform.window(), 1000, 700);
  platform.pumpEvents();
  for (int i = 0; i < 2; ++i) {
    pushKey(SDLK_F11, true);
    pushKey(SDLK_F11, false);
    platform.pumpEvents();
    ASSERT_TRUE(platform.fullscreen());
    pushKey(SDLK_F11, true);
    pushKey(SDLK_F11, false);
    platform.pumpEvents();
    platform.pumpEvents();
    ASSERT_FALSE(platform.fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.window(), &w, &h);
    EXPECT_EQ(w, 1000) << "round " << i;
    EXPECT_EQ(h, 700) << "round " << i;
    EXPECT_EQ(Screen::width(), 1000) << "the frame follows the window";
    EXPECT_EQ(Screen::height(), 700);
  }
}

}  // namespace
}  // namespace eng::test
