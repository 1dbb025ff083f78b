// Where the atlas puts images on its pages (never overlapping, gutters included, inside the page,
// a page emptied of images reused) and what it puts around them.

#include "engine/sdl/texture_atlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace eng::sdl {
namespace {

struct Placed {
  AtlasPacker::Slot slot;
  int w, h;
};

bool overlap(const Placed& a, const Placed& b) {
  const int g = AtlasPacker::kGutter;
  if (a.slot.page != b.slot.page) return false;
  return a.slot.x - g < b.slot.x + b.w + g && b.slot.x - g < a.slot.x + a.w + g && a.slot.y - g < b.slot.y + b.h + g &&
         b.slot.y - g < a.slot.y + a.h + g;
}

TEST(AtlasPackerTest, ImagesOfMixedSizesNeverOverlapAndStayOnTheirPage) {
  AtlasPacker packer(256);
  std::vector<Placed> placed;
  // Sizes that fill rows unevenly, with shelves of near and far heights.
  const int sizes[][2] = {{30, 30}, {100, 20}, {7, 90}, {254, 10}, {60, 33}, {1, 1}, {128, 128}, {40, 26}};
  for (int round = 0; round < 6; ++round)
    for (const auto& s : sizes) {
      const AtlasPacker::Slot slot = packer.place(s[0], s[1]);
      ASSERT_TRUE(slot.placed());
      EXPECT_GE(slot.x, AtlasPacker::kGutter);
      EXPECT_GE(slot.y, AtlasPacker::kGutter);
      EXPECT_LE(slot.x + s[0] + AtlasPacker::kGutter, 256);
      EXPECT_LE(slot.y + s[1] + AtlasPacker::kGutter, 256);
      placed.push_back({slot, s[0], s[1]});
    }
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(overlap(placed[i], placed[j])) << i << " " << j;
  EXPECT_GT(packer.pageCount(), 1);
  int images = 0;
  for (int p = 0; p < packer.pageCount(); ++p) images += packer.imagesOn(p);
  EXPECT_EQ(images, static_cast<int>(placed.size()));
}

TEST(AtlasPackerTest, AnImageBiggerThanAPageWithItsGutterHasNoPlace) {
  AtlasPacker packer(64);
  EXPECT_FALSE(packer.place(63, 10).placed());
  EXPECT_FALSE(packer.place(10, 64).placed());
  EXPECT_FALSE(packer.place(0, 10).placed());
  EXPECT_TRUE(packer.place(62, 62).placed());
  EXPECT_EQ(packer.pageCount(), 1);
}

TEST(AtlasPackerTest, AnEmptiedPageTakesNewImagesBeforeAnotherIsOpened) {
  AtlasPacker packer(64);
  const AtlasPacker::Slot a = packer.place(62, 40), b = packer.place(62, 20);
  ASSERT_EQ(a.page, 0);
  ASSERT_EQ(b.page, 0);
  EXPECT_EQ(packer.place(30, 30).page, 1);  // page 0 is full
  packer.release(a);
  packer.release(b);
  EXPECT_EQ(packer.imagesOn(0), 0);
  EXPECT_EQ(packer.imagesOn(1), 1);
  const AtlasPacker::Slot c = packer.place(62, 62);
  EXPECT_EQ(c.page, 0);
  EXPECT_EQ(packer.pageCount(), 2);
}

// Filtering at an image's edge reads one pixel beyond it: there the page must hold what a
// texture of its own clamps to, the edge pixel itself, and never the neighbour's.
TEST(TextureAtlasTest, EachImageSitsInAGutterOfItsOwnEdgePixels) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    TextureAtlas atlas(renderer, 64);
    // 3 x 2: every pixel its own colour, one half transparent.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(image, nullptr);
    const Uint32 colours[2][3] = {{0xFF0000FF, 0xFF00FF00, 0x80FF0000}, {0xFFFFFFFF, 0xFF00FFFF, 0xFFFF00FF}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x] = colours[y][x];
    const TextureAtlas::Entry first = atlas.add(image), second = atlas.add(image);
    SDL_FreeSurface(image);
    ASSERT_NE(first.page, nullptr);
    ASSERT_EQ(second.page, first.page);
    EXPECT_FLOAT_EQ(first.u(0) * 64, static_cast<float>(first.slot.x));
    EXPECT_FLOAT_EQ(first.v(1) * 64, static_cast<float>(first.slot.y + 2));

    SDL_SetTextureBlendMode(first.page, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, first.page, nullptr, nullptr);
    std::vector<Uint32> page(64 * 64);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, page.data(), 64 * 4), 0);
    for (const TextureAtlas::Entry& e : {first, second})
      for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 3; ++x) {
          const Uint32 want = colours[std::clamp(y, 0, 1)][std::clamp(x, 0, 2)];
          EXPECT_EQ(page[static_cast<std::size_t>((e.slot.y + y) * 64 + e.slot.x + x)], want) << x << "," << y;
        }
    atlas.release(first);
    atlas.release(second);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace eng::sdl
