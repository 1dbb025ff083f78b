// The level's top bar hides what flies under it. Shots, ships and pickups
// pass under the HUD (only the ship is kept below it), and a see-through bar
// let them show faintly through. Checked on the very art the window draws,
// rasterised by SDL_image at the sizes the bar takes.

#include "support/engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace starlane {
namespace {

TEST(HudBarTest, TheTopBarIsOpaqueInEveryPixelAtEverySizeItIsDrawn) {
  const std::string path = eng::test::assetDir() + "/sprites/top_bar.svg";
  struct Size {
    int w, h;
  };
  // The heights it takes at its own size, at 800x800 (4:3 inside bars), 1280x720 and 2560x1080;
  // the width keeps the art's shape (the window stretches it along x, which its rows do not mind).
  for (const Size s : {Size{440, 34}, Size{1100, 85}, Size{1320, 102}, Size{1980, 153}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(rw, nullptr) << SDL_GetError();
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, s.w, s.h);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr) << SDL_GetError();
    int seeThrough = 0, firstRow = -1;
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x)
        if ((row[x] >> 24) != 0xff) {
          ++seeThrough;
          if (firstRow < 0) firstRow = y;
        }
    }
    EXPECT_EQ(seeThrough, 0) << "see-through pixels, the first in row " << firstRow << " of " << argb->h;
    SDL_FreeSurface(argb);
  }
}

}  // namespace
}  // namespace starlane
