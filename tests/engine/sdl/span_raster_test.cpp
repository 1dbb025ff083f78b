// Span rasters draw what SDL's run-length encoded alpha blit draws, to the byte, however the
// copy is cut by its source part, the target's edges and the clip, with the four- and the
// eight-pixel blend alike; tinted, faded or added, what SDL's modulated blit draws.

#include "engine/sdl/span_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace eng::test {
namespace {

// Lets unique_ptr hand the surface back to SDL, which allocated it; unique_ptr skips the deleter
// when it holds null.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The depth is fixed at 32 bits, so format must be a four-byte one: the helpers below read and
// write each pixel as one Uint32.
Surface make(int w, int h, Uint32 format) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)); }

// Copies row by row because pitch may exceed w * 4; the padding stays out, and pixel (x, y) ends
// up at index y * w + x.
std::vector<Uint32> pixelsOf(SDL_Surface* s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// Clear, opaque and see-through pixels in runs of every length from 1 to 11 (the blender's
// four-pixel steps and their tails), over random colours.
Surface image(int w, int h, unsigned seed) {
  Surface s = make(w, h, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w;) {
      // Kind 0 is a clear run, 1 an opaque one, 2 a see-through one. Neighbouring runs can draw
      // the same kind and merge into a longer one.
      const int kind = int(rng() % 3), length = 1 + int(rng() % 11);
      // The inner loop advances x for the outer one too, and cuts a run off at the row's end.
      for (int i = 0; i < length && x < w; ++i, ++x) {
        // See-through alphas span 1 to 254, drawn anew for each pixel, so they never turn into the
        // clear or opaque kind.
        const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
        // Clear pixels get a random colour as well, so a raster that let it through would show up
        // in the comparisons.
        row[x] = (a << 24) | (rng() & 0xFFFFFFu);
      }
    }
  }
  return s;
}

// The same seed and size give the same pixels, which is how two targets start out identical before
// each is drawn on.
void fillRandom(SDL_Surface* s, unsigned seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] = rng();
  }
}

// dstX and dstY say where the top left of src lands before any cutting, and may be negative; clip
// is in target coordinates.
struct Case {
  const char* what;
  SDL_Rect src;
  int dstX, dstY;
  SDL_Rect clip;
};

// The width is no multiple of four or eight: a full row of 53 is six steps of eight and 5 over, or
// thirteen of four and 1 over.
constexpr int kW = 53, kH = 37, kTargetW = 90, kTargetH = 70;

// A window format, and whether the eight-pixel (AVX2) blend is used.
class SpanRasterTest : public ::testing::TestWithParam<std::tuple<Uint32, bool>> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the wide blend is not switched on here; TearDown still
    // runs.
    if (wide() && !sdl::canBlendWithAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    sdl::blendWithAvx2(wide());
  }
  // The choice of blend outlives the fixture, so it is set back for whatever test runs next.
  void TearDown() override { sdl::blendWithAvx2(true); }
  static Uint32 format() { return std::get<0>(GetParam()); }
  static bool wide() { return std::get<1>(GetParam()); }
};

TEST_P(SpanRasterTest, DrawsWhatSdlsEncodedBlitDraws) {
  // The offsets cut through the image: at -20, -9 only columns 20 to 52 and rows 9 to 36 remain,
  // and at 70, 50 only the first 20 columns and 20 rows. In the last case the image ends at column
  // 52, before the clip starts at 60.
  const Case cases[] = {
      {"whole image inside", {0, 0, kW, kH}, 10, 12, {0, 0, kTargetW, kTargetH}},
      {"a part from inside the image", {7, 5, 30, 20}, 3, 4, {0, 0, kTargetW, kTargetH}},
      {"off the left and top", {0, 0, kW, kH}, -20, -9, {0, 0, kTargetW, kTargetH}},
      {"off the right and bottom", {0, 0, kW, kH}, 70, 50, {0, 0, kTargetW, kTargetH}},
      {"inside a narrow clip", {0, 0, kW, kH}, 5, 5, {21, 8, 13, 40}},
      {"a part, clipped, off an edge", {9, 3, 40, 30}, -4, 20, {2, 25, 60, 30}},
      {"a clip past the target", {0, 0, kW, kH}, 50, 40, {-10, -10, 200, 200}},
      {"wholly outside the clip", {0, 0, kW, kH}, 0, 0, {60, 0, 20, 20}},
  };
  Surface art = image(kW, kH, 7);
  // Built before run-length encoding is asked for, since an encoded surface's pixels may not be
  // read without locking it.
  const sdl::SpanRaster spans(static_cast<const std::uint32_t*>(art->pixels), kW, kH, art->pitch);
  SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_BLEND);
  // This only asks for the encoding; SDL does it at the first blit, so the flag is checked after
  // that.
  SDL_SetSurfaceRLE(art.get(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface bySdl = make(kTargetW, kTargetH, format()), byRuns = make(kTargetW, kTargetH, format());
    fillRandom(bySdl.get(), 3);
    fillRandom(byRuns.get(), 3);
    SDL_SetClipRect(bySdl.get(), &c.clip);
    // SDL writes the clipped rectangle back into dst, so each case starts from a fresh one and the
    // raster is given c's own values.
    SDL_Rect src = c.src, dst{c.dstX, c.dstY, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(art.get(), &src, bySdl.get(), &dst), 0);
    ASSERT_TRUE(art->flags & SDL_RLEACCEL);  // compared with the encoded blit, not the plain one
    spans.blit(c.src, c.dstX, c.dstY, byRuns.get(), c.clip);
    // The whole target is compared, fourth byte included, so a write outside the clip fails as
    // well.
    EXPECT_EQ(pixelsOf(byRuns.get()), pixelsOf(bySdl.get()));
  }
}

// A tinted sky, a fading sprite, added shots (tinted and faded too), and the extremes.
TEST_P(SpanRasterTest, TintedFadedOrAddedDrawsWhatSdlsModulatedBlitDraws) {
  const sdl::SpanTint tints[] = {{217, 184, 255, 255, false}, {255, 255, 255, 128, false}, {200, 100, 50, 77, false},
                                 {255, 255, 255, 255, true},  {255, 200, 100, 255, true},  {255, 255, 255, 100, true},
                                 {0, 0, 0, 0, false},         {1, 254, 3, 1, true}};
  const Case cases[] = {
      {"whole image inside", {0, 0, kW, kH}, 10, 12, {0, 0, kTargetW, kTargetH}},
      {"a part, clipped, off an edge", {9, 3, 40, 30}, -4, 20, {2, 25, 60, 30}},
  };
  Surface art = image(kW, kH, 11);
  const sdl::SpanRaster spans(static_cast<const std::uint32_t*>(art->pixels), kW, kH, art->pitch);
  // SDL leaves an xRGB target's fourth byte 0 over the whole part; nobody sees it.
  const Uint32 seen = format() == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (const sdl::SpanTint& t : tints) {
    // All three settings are made anew for each tint, because they stay on the shared art surface.
    SDL_SetSurfaceBlendMode(art.get(), t.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(art.get(), t.r, t.g, t.b);
    SDL_SetSurfaceAlphaMod(art.get(), t.a);
    for (const Case& c : cases) {
      // The casts make the channels print as numbers; a byte-sized value would be streamed as a
      // character.
      SCOPED_TRACE(::testing::Message() << c.what << ", tint " << int(t.r) << " " << int(t.g) << " " << int(t.b) << " "
                                        << int(t.a) << (t.add ? " added" : ""));
      Surface bySdl = make(kTargetW, kTargetH, format()), byRuns = make(kTargetW, kTargetH, format());
      fillRandom(bySdl.get(), 5);
      fillRandom(byRuns.get(), 5);
      SDL_SetClipRect(bySdl.get(), &c.clip);
      SDL_Rect src = c.src, dst{c.dstX, c.dstY, 0, 0};
      ASSERT_EQ(SDL_BlitSurface(art.get(), &src, bySdl.get(), &dst), 0);
      spans.blit(c.src, c.dstX, c.dstY, byRuns.get(), c.clip, t);
      std::vector<Uint32> a = pixelsOf(byRuns.get()), b = pixelsOf(bySdl.get());
      for (Uint32& p : a) p &= seen;
      for (Uint32& p : b) p &= seen;
      EXPECT_EQ(a, b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowFormats, SpanRasterTest,
                         ::testing::Combine(::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Uint32, bool>>& p) {
                           // Names the four combinations, such as XrgbAvx2; gtest wants these
                           // names unique and free of punctuation.
                           return std::string(std::get<0>(p.param) == SDL_PIXELFORMAT_RGB888 ? "Xrgb" : "Argb") +
                                  (std::get<1>(p.param) ? "Avx2" : "Sse2");
                         });

TEST(SpanRasterOpacityTest, OpaqueOnlyWhenEveryPixelIs) {
  Surface s = make(6, 4, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  // The pitch is in bytes, while px is indexed in pixels.
  const int stride = s->pitch / 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[y * stride + x] = 0xFF102030u;
  EXPECT_TRUE(sdl::SpanRaster(px, 6, 4, s->pitch).opaque());
  px[3 * stride + 5] = 0xFE102030u;  // the last pixel a shade see-through
  EXPECT_FALSE(sdl::SpanRaster(px, 6, 4, s->pitch).opaque());
  px[3 * stride + 5] = 0;  // or clear
  EXPECT_FALSE(sdl::SpanRaster(px, 6, 4, s->pitch).opaque());
  // An empty image is not opaque, although it has no pixel that lets anything through.
  EXPECT_FALSE(sdl::SpanRaster(px, 0, 0, s->pitch).opaque());
}

TEST(SpanRasterFormatTest, OnlyXrgbTargetsAreDrawnInto) {
  EXPECT_TRUE(sdl::SpanRaster::canDrawInto(SDL_PIXELFORMAT_RGB888));
  EXPECT_TRUE(sdl::SpanRaster::canDrawInto(SDL_PIXELFORMAT_ARGB8888));
  // Four bytes a pixel are not enough: this format has red and blue swapped, and the next has only
  // two bytes.
  EXPECT_FALSE(sdl::SpanRaster::canDrawInto(SDL_PIXELFORMAT_BGR888));
  EXPECT_FALSE(sdl::SpanRaster::canDrawInto(SDL_PIXELFORMAT_RGB565));
}

TEST(SpanRasterSurfaceTest, TheSurfaceBackKeepsEveryVisiblePixelAndClearsTheRest) {
  Surface art = image(41, 23, 11);
  const sdl::SpanRaster spans(static_cast<const std::uint32_t*>(art->pixels), art->w, art->h, art->pitch);
  // The caller owns the returned surface, so it goes straight into a Surface that frees it.
  Surface back(spans.toSurface());
  ASSERT_NE(back, nullptr);
  const std::vector<Uint32> before = pixelsOf(art.get()), after = pixelsOf(back.get());
  ASSERT_EQ(after.size(), before.size());
  // Any alpha above zero keeps the pixel unchanged: 0x01123456 comes back as it was, while
  // 0x00123456 comes back as 0, its hidden colour dropped.
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(after[i], (before[i] >> 24) ? before[i] : 0u) << "pixel " << i;
}

}  // namespace
}  // namespace eng::test
