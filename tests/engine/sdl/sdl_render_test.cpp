// The SDL renderer backend on the software renderer: SVG rasterising per density, batched
// quads, text, and screenshots of what the player would see.

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_render.h"
#include "engine/sdl/sized_rasters.h"
#include "engine/sdl/still_backdrop.h"
#include "support/engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>

namespace eng::test {
namespace {

// A software renderer drawing into a surface, as headless runs use.
class SdlRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    backend = std::make_unique<sdl::SdlRenderBackend>(renderer);
    // A 10 x 10 red square as a sprite image.
    std::ofstream(tempDir() + "/red.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"
      viewBox="0 0 10 10"><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    red.path = tempDir() + "/red.svg";
    red.name = "red";
    red.width = red.height = 10;
  }
  void TearDown() override {
    backend.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    EngineTest::TearDown();
  }
  SDL_Color pixel(int x, int y) {
    Uint32 p = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    SDL_Color c;
    SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  static void quad(DrawList& l, TextureId tex, Rect r, Color c = Color::white()) {
    const Vertex v[4] = {{{r.x, r.y}, {0, 0}, c}, {{r.x + r.w, r.y}, {1, 0}, c},
                         {{r.x + r.w, r.y + r.h}, {1, 1}, c}, {{r.x, r.y + r.h}, {0, 1}, c}};
    l.quad(tex, BlendMode::Alpha, v);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::SdlRenderBackend> backend;
  SpriteSource red;
};

TEST_F(SdlRenderTest, RasterisesEachSourceOncePerDensity) {
  struct Case {
    int level;
    int size;
  } cases[] = {{0, 10}, {2, 20}, {4, 40}, {-2, 5}};
  for (const Case& c : cases) {
    SDL_Texture* t = backend->texture({&red, c.level});
    ASSERT_NE(t, nullptr) << c.level;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.size) << c.level;
    EXPECT_EQ(h, c.size) << c.level;
    EXPECT_EQ(backend->texture({&red, c.level}), t);
  }
  EXPECT_EQ(backend->textureCount(), 4u);

  // What cannot be rasterised, or was refused when loaded, shows the one shared placeholder.
  LogCapture log;
  SpriteSource missing{tempDir() + "/missing.svg", "missing", 10, 10, true};
  SDL_Texture* placeholder = backend->texture({&missing, 0});
  EXPECT_NE(placeholder, nullptr);
  EXPECT_NE(placeholder, backend->texture({&red, 0}));
  EXPECT_TRUE(log.contains("missing.svg"));
  SpriteSource refused{tempDir() + "/huge.svg", "huge", 64, 64, false};
  refused.placeholder = true;
  EXPECT_EQ(backend->texture({&refused, 2}), placeholder);
  EXPECT_EQ(backend->texture({&missing, 0}), placeholder);
}

// Lookups remember recent sources by address; a source made where a dropped one lay (same
// address, another file) must still get its own image.
TEST_F(SdlRenderTest, ASourceAtAReusedAddressGetsItsOwnImage) {
  std::ofstream(tempDir() + "/wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"
      viewBox="0 0 20 10"><rect width="20" height="10" fill="#00ff00"/></svg>)";
  SpriteSource reused = red;
  SDL_Texture* first = backend->texture({&reused, 0});
  reused.path = tempDir() + "/wide.svg";
  reused.width = 20;
  SDL_Texture* second = backend->texture({&reused, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  int w = 0, h = 0;
  SDL_QueryTexture(second, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(backend->texture({&reused, 0}), second);
}

TEST_F(SdlRenderTest, RasterisedSizesAreCappedAtTheImageLimit) {
  std::ofstream(tempDir() + "/wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4000 1000">
      <rect width="4000" height="1000" fill="#00ff00"/></svg>)";
  SpriteSource wide{tempDir() + "/wide.svg", "wide", 4000, 1000, true};
  SDL_Texture* t = backend->texture({&wide, 4});  // four times denser would be 16000 x 4000
  ASSERT_NE(t, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 4096);
  EXPECT_EQ(h, 1024);
}

TEST_F(SdlRenderTest, DrawsClearsFlatAndTexturedQuadsInOneCallPerTexture) {
  DrawList l;
  l.reset(320, 200);
  l.clear({0, 0, 320, 200}, {0, 0, 1, 1});
  quad(l, {}, {10, 10, 20, 20}, {0, 1, 0, 1});
  for (int i = 0; i < 3; ++i) quad(l, {&red, 2}, {100.0f + 40.0f * static_cast<float>(i), 100, 20, 20});
  backend->draw(l);
  EXPECT_EQ(backend->lastDrawCalls(), 2);
  auto expect = [&](int x, int y, int r, int g, int b) {
    SDL_Color c = pixel(x, y);
    EXPECT_NEAR(c.r, r, 2) << x << "," << y;
    EXPECT_NEAR(c.g, g, 2) << x << "," << y;
    EXPECT_NEAR(c.b, b, 2) << x << "," << y;
  };
  expect(5, 5, 0, 0, 255);
  expect(20, 20, 0, 255, 0);
  expect(110, 110, 255, 0, 0);
  expect(190, 110, 255, 0, 0);
  expect(130, 110, 0, 0, 255);  // between two quads

  // Vertex colours tint the image.
  l.reset(320, 200);
  quad(l, {&red, 0}, {0, 0, 50, 50}, {1, 1, 1, 0.5f});
  DrawCommand black;
  black.kind = DrawCommand::Kind::Clear;
  black.rect = {0, 0, 320, 200};
  black.color = Color::black();
  l.commands.insert(l.commands.begin(), black);
  backend->draw(l);
  EXPECT_NEAR(pixel(25, 25).r, 128, 3);
}

// The sky covers the window opaquely: the clear under it would be overwritten pixel for pixel.
TEST_F(SdlRenderTest, AWholeWindowClearUnderAnOpaqueQuadOverTheWindowIsSkipped) {
  struct Case {
    const char* what;
    Rect quad;
    float alpha;
    bool flat;  // no texture: plain white
    bool cleared;
  };
  const Case cases[] = {
      {"opaque image over the window", {-4, -4, 330, 210}, 1, false, false},
      {"opaque flat colour just covering it", {0, 0, 320, 200}, 1, true, false},
      {"half transparent", {-4, -4, 330, 210}, 0.5f, false, true},
      {"a pixel short", {1, 0, 319, 200}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList l;
    l.reset(320, 200);
    l.clear({0, 0, 320, 200}, {0, 0, 1, 1});
    quad(l, c.flat ? TextureId{} : TextureId{&red, 0}, c.quad, {1, 1, 1, c.alpha});
    const int before = backend->windowClears();
    backend->draw(l);
    EXPECT_EQ(backend->windowClears() - before, c.cleared ? 1 : 0);
    // Whichever way, the picture is what clear-then-draw gives.
    const SDL_Color edge = pixel(0, 0), inside = pixel(160, 100);
    if (c.quad.x > 0) {
      EXPECT_EQ(edge.b, 255);
    } else if (c.alpha == 1) {
      EXPECT_EQ(edge.r, 255);
      EXPECT_EQ(edge.b, c.flat ? 255 : 0);
    }
    if (c.alpha < 1) {
      EXPECT_NEAR(inside.r, 128, 3);
      EXPECT_NEAR(inside.b, 127, 3);
    }
  }
}

// Sized rasters (a window on the software renderer): an image red on its left half, blue on
// its right, drawn stretched on one axis.
class SizedRasterTest : public SdlRenderTest {
 protected:
  void SetUp() override {
    SdlRenderTest::SetUp();
    std::ofstream(tempDir() + "/split.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"
      viewBox="0 0 10 10"><rect width="5" height="10" fill="#ff0000"/><rect x="5" width="5" height="10"
      fill="#0000ff"/></svg>)";
    split = {tempDir() + "/split.svg", "split", 10, 10, true};
    backend->useSizedRasters([this] { return surface; });
  }
  // The quad at `r` (mirrored with flipX), then a small black-tinted one at `over` if given,
  // both of one command, as often as the size must hold still and once more after the
  // rasters are made.
  void drawSteadily(Rect r, bool flipX = false, std::optional<Rect> over = {}, std::optional<Rect> clip = {}) {
    for (std::uint64_t i = 0; i <= sdl::SizedRasters::kSteadyFrames; ++i) {
      if (i == sdl::SizedRasters::kSteadyFrames) backend->finishSizedRasters();
      DrawList l;
      l.reset(320, 200);
      l.clear({0, 0, 320, 200}, Color::black());
      if (clip) l.clip(*clip);
      const float u0 = flipX ? 1 : 0, u1 = flipX ? 0 : 1;
      const Color c = Color::white();
      const Vertex v[4] = {{{r.x, r.y}, {u0, 0}, c}, {{r.x + r.w, r.y}, {u1, 0}, c},
                           {{r.x + r.w, r.y + r.h}, {u1, 1}, c}, {{r.x, r.y + r.h}, {u0, 1}, c}};
      l.quad({&split, densityLevelFor(r.w / 10)}, BlendMode::Alpha, v);
      if (over) quad(l, {&split, densityLevelFor(r.w / 10)}, *over, {0, 1, 0, 1});
      backend->draw(l);
    }
  }
  SpriteSource split;
};

TEST_F(SizedRasterTest, ABigQuadIsCopiedFromARasterOfItsOwnSizeOnceTheSizeHoldsStill) {
  drawSteadily({20, 20, 100, 40});
  EXPECT_EQ(backend->sizedRasterCount(), 1u);
  // Rasterised at 100 x 40 the edge falls between two pixels: nothing is blurred across it.
  EXPECT_EQ(pixel(69, 40).r, 255);
  EXPECT_EQ(pixel(69, 40).b, 0);
  EXPECT_EQ(pixel(70, 40).r, 0);
  EXPECT_EQ(pixel(70, 40).b, 255);
  EXPECT_EQ(pixel(19, 40).r, 0);   // and nothing outside the quad
  EXPECT_EQ(pixel(120, 40).b, 0);
  EXPECT_EQ(pixel(70, 60).b, 0);
}

TEST_F(SizedRasterTest, AMirroredQuadShowsItsImageMirrored) {
  drawSteadily({20, 20, 100, 40}, true);
  EXPECT_EQ(backend->sizedRasterCount(), 1u);
  EXPECT_EQ(pixel(25, 40).b, 255);
  EXPECT_EQ(pixel(115, 40).r, 255);
}

// A mirrored backdrop tile inside a wide window (the far hills of the title at 2560 x 1080):
// SDL's own rasteriser read outside the image for it and crashed once the image had pages of
// its own. Copied flipped, every pixel is the image's, mirrored, up to the quad's edges.
TEST_F(SdlRenderTest, AMirroredQuadInsideAWideWindowShowsOnlyItsImageMirrored) {
  std::ofstream(tempDir() + "/wide.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1358" height="679"
      viewBox="0 0 1358 679"><rect width="679" height="679" fill="#ff0000"/><rect x="679" width="679"
      height="679" fill="#0000ff"/></svg>)";
  SpriteSource wide{tempDir() + "/wide.svg", "wide", 1358, 679, true};
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 2560, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(big, nullptr);
  SDL_Renderer* bigRenderer = SDL_CreateSoftwareRenderer(big);
  ASSERT_NE(bigRenderer, nullptr);
  {
    sdl::SdlRenderBackend wideBackend(bigRenderer);
    DrawList l;
    l.reset(2560, 1080);
    l.clear({0, 0, 2560, 1080}, Color::black());
    const Color c = Color::white();
    const Vertex v[4] = {{{2157.5f, 45}, {0, 0}, c}, {{1077.5f, 45}, {1, 0}, c},
                         {{1077.5f, 585}, {1, 1}, c}, {{2157.5f, 585}, {0, 1}, c}};
    l.quad({&wide, 0}, BlendMode::Alpha, v);
    wideBackend.draw(l);
    auto at = [&](int x, int y) {
      SDL_Color p;
      SDL_GetRGBA(static_cast<Uint32*>(big->pixels)[y * big->pitch / 4 + x], big->format, &p.r, &p.g, &p.b, &p.a);
      return p;
    };
    for (int y : {46, 300, 583}) {
      SCOPED_TRACE(y);
      EXPECT_EQ(at(1080, y).b, 255);  // the image's right half now on the left
      EXPECT_EQ(at(2154, y).r, 255);
      EXPECT_EQ(at(1075, y).b, 0);    // nothing beyond the quad
      EXPECT_EQ(at(2160, y).r, 0);
    }
  }
  SDL_DestroyRenderer(bigRenderer);
  SDL_FreeSurface(big);
}

TEST_F(SizedRasterTest, QuadsOfOneCommandKeepTheirOrderWhetherCopiedOrStretched) {
  // The small quad is stretched, the big one copied: the small one must still end on top.
  drawSteadily({20, 20, 100, 40}, false, Rect{60, 30, 20, 20});
  EXPECT_EQ(backend->sizedRasterCount(), 1u);
  EXPECT_EQ(pixel(65, 35).r, 0);
  EXPECT_EQ(pixel(65, 35).b, 0);
  EXPECT_EQ(pixel(30, 35).r, 255);
}

TEST_F(SizedRasterTest, ACopyKeepsInsideTheCamerasClip) {
  // A camera with bars clips its view; the copy goes past the renderer, not past the clip.
  drawSteadily({20, 20, 100, 40}, false, {}, Rect{0, 0, 50, 200});
  EXPECT_EQ(backend->sizedRasterCount(), 1u);
  EXPECT_EQ(pixel(45, 40).r, 255);
  EXPECT_EQ(pixel(55, 40).r, 0);
  EXPECT_EQ(pixel(100, 40).b, 0);
}

TEST_F(SizedRasterTest, SizesThatKeepChangingAndSmallQuadsStayStretched) {
  for (int i = 0; i < 3 * int(sdl::SizedRasters::kSteadyFrames); ++i) {
    DrawList l;
    l.reset(320, 200);
    quad(l, {&split, 3}, {20, 20, 100.0f + float(i), 40});  // a sprite growing every frame
    quad(l, {&split, 3}, {200, 20, 20, 20});               // too small to be worth a raster
    backend->draw(l);
  }
  backend->finishSizedRasters();
  EXPECT_EQ(backend->sizedRasterCount(), 0u);
  EXPECT_EQ(pixel(25, 40).r, 255);  // drawn all the same
  EXPECT_EQ(pixel(205, 25).r, 255);
}

// A sky whose density texture has a soft edge (at 2^4.5 times 10 x 7 units are no whole pixels,
// and the loader scales both sides alike) but whose raster at the window's size is opaque edge to
// edge: once that raster is drawn, the clear under it is a window of fill for nothing.
TEST_F(SizedRasterTest, AnOpaqueRasterOverTheWindowSkipsTheClearUnderIt) {
  std::ofstream(tempDir() + "/sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="7"
      viewBox="0 0 10 7"><rect width="10" height="7" fill="#00ff00"/></svg>)";
  SpriteSource sky{tempDir() + "/sky.svg", "sky", 10, 7, true};
  const TextureId id{&sky, 9};
  bool densityOpaque = true;
  ASSERT_NE(backend->texture(id, &densityOpaque), nullptr);
  ASSERT_FALSE(densityOpaque);
  auto frame = [&](Rect at = {0, 0, 320, 200}) {
    DrawList l;
    l.reset(320, 200);
    l.clear({0, 0, 320, 200}, Color::black());
    quad(l, id, at);
    const int before = backend->windowClears();
    backend->draw(l);
    return backend->windowClears() - before;
  };
  for (std::uint64_t i = 0; i < sdl::SizedRasters::kSteadyFrames; ++i) EXPECT_EQ(frame(), 1) << "frame " << i;
  backend->finishSizedRasters();
  ASSERT_EQ(backend->sizedRasterCount(), 1u);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(pixel(319, 199).g, 255);
  EXPECT_EQ(pixel(0, 0).g, 255);
  // A camera's float sums put the sky a hair inside the edge; the raster still lands on every
  // pixel. A whole pixel short, the clear shows and must stay.
  EXPECT_EQ(frame({0.00005f, 0, 319.9999f, 200}), 0);
  EXPECT_EQ(pixel(0, 100).g, 255);
  EXPECT_EQ(frame({1, 0, 319, 200}), 1);
  EXPECT_EQ(pixel(0, 100).g, 0);
}

// Layers that hold still are copied back from the kept picture of the frame's first draws; a
// second backend draws every frame in full. Both windows must match byte for byte on every frame
// while layers stand, move, vanish for a while, get tinted, the window gets bars (a clipped
// clear), and the lead ends at a stretched quad.
TEST_F(SizedRasterTest, KeptStillLayersGiveTheFramesDrawingThemWould) {
  std::ofstream(tempDir() + "/sky.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"
      viewBox="0 0 10 10"><rect width="10" height="6" fill="#203060"/><rect y="6" width="10" height="4"
      fill="#60a020"/></svg>)";
  std::ofstream(tempDir() + "/haze.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="6"
      viewBox="0 0 10 6"><ellipse cx="5" cy="3" rx="5" ry="3" fill="#ffffff" fill-opacity="0.45"/></svg>)";
  SpriteSource sky{tempDir() + "/sky.svg", "sky", 10, 10, true};
  SpriteSource haze{tempDir() + "/haze.svg", "haze", 10, 6, true};
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(other, nullptr);
  SDL_Renderer* otherRenderer = SDL_CreateSoftwareRenderer(other);
  ASSERT_NE(otherRenderer, nullptr);
  auto full = std::make_unique<sdl::SdlRenderBackend>(otherRenderer);
  full->useSizedRasters([other] { return other; });
  full->keepStillBackdrop(false);

  auto frame = [&](int f) {
    DrawList l;
    l.reset(320, 200);
    l.clear({0, 0, 320, 200}, Color::black());
    if (f >= 44) {
      l.clip({0, 20, 320, 160});
      l.clear({0, 20, 320, 160}, {0.1f, 0.2f, 0.3f, 1});
    }
    const Color tint = f >= 30 && f < 40 ? Color{0.8f, 0.7f, 1, 1} : Color::white();
    quad(l, {&sky, densityLevelFor(32)}, {0, 0, 320, 200}, tint);
    quad(l, {&haze, densityLevelFor(12)}, {10.0f + float(f / 12 * 7), 20, 120, 72});
    if (f < 18 || f > 21) quad(l, {&split, densityLevelFor(8)}, {40.0f + float(f * 3), 90, 80, 80});
    quad(l, {&red, 0}, {300, 5, 8, 8});  // small: stretched, and the end of the lead
    quad(l, {&haze, densityLevelFor(12)}, {150, 120, 120, 72});
    backend->draw(l);
    full->draw(l);
  };
  // Two at a time are rasterised.
  for (int round = 0; round < 2; ++round) {
    for (int f = 0; f < int(sdl::SizedRasters::kSteadyFrames); ++f) frame(0);
    backend->finishSizedRasters();
    full->finishSizedRasters();
  }
  ASSERT_EQ(backend->sizedRasterCount(), 3u);
  // A raster finished only by the last wait has not been copied yet: hold still long enough for
  // the kept picture to take it, however early or late the workers were.
  for (int f = 0; f < sdl::StillBackdrop::kStillFrames; ++f) frame(0);
  std::vector<std::size_t> kept;
  for (int f = 0; f < 64; ++f) {
    frame(f);
    kept.push_back(backend->stillDraws());
    for (int y = 0; y < 200; ++y)
      ASSERT_EQ(std::memcmp(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<Uint8*>(other->pixels) + y * other->pitch, 320 * 4),
                0)
          << "frame " << f << ", row " << y;
  }
  // All three while the warm-up held them still; then the sky and the haze, never the layer that
  // moves every frame; none while the tint changes the sky, and again once it holds.
  EXPECT_EQ(kept[0], 3u);
  EXPECT_EQ(kept[11], 2u);
  EXPECT_EQ(kept[30], 0u);
  EXPECT_EQ(kept[35], 2u);
  EXPECT_EQ(kept[55], 4u);  // the window's clear, the bars' clear, the sky and the haze
  EXPECT_EQ(full->stillDraws(), 0u);
  full.reset();
  SDL_DestroyRenderer(otherRenderer);
  SDL_FreeSurface(other);
}

// On a GPU small images share atlas pages and quads are gathered across commands. The picture
// must be the one each image's own texture gives: quadrants show a wrong place on the page, a
// mirrored or partial quad a wrong mapping, the one-pixel edge a missing gutter.
TEST_F(SdlRenderTest, AtlasPagesDrawTheSamePictureInFewerCalls) {
  std::ofstream(tempDir() + "/quarters.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"
      viewBox="0 0 10 10"><rect width="5" height="5" fill="#ff0000"/><rect x="5" width="5" height="5"
      fill="#00ff00"/><rect y="5" width="5" height="5" fill="#0000ff"/><rect x="5" y="5" width="5"
      height="5" fill="#ffffff"/></svg>)";
  SpriteSource quarters{tempDir() + "/quarters.svg", "quarters", 10, 10, true};
  auto frame = [&] {
    DrawList l;
    l.reset(320, 200);
    l.clear({0, 0, 320, 200}, Color::black());
    for (int i = 0; i < 4; ++i) {  // two images taking turns: one command each
      const float x = 10.0f + 70.0f * static_cast<float>(i);
      quad(l, {i % 2 ? &red : &quarters, 2}, {x, 10, 40, 40});
    }
    const Color c = {1, 1, 1, 0.75f};
    const Vertex mirrored[4] = {{{10, 60}, {1, 0}, c}, {{70, 60}, {0, 0}, c}, {{70, 100}, {0, 1}, c}, {{10, 100}, {1, 1}, c}};
    l.quad({&quarters, 3}, BlendMode::Alpha, mirrored);
    const Vertex part[4] = {{{90, 60}, {0.5f, 0}, c}, {{150, 60}, {1, 0}, c}, {{150, 120}, {1, 1}, c}, {{90, 120}, {0.5f, 1}, c}};
    l.quad({&quarters, 3}, BlendMode::Additive, part);
    quad(l, {}, {170, 60, 20, 20}, {0, 1, 1, 1});
    l.clip({0, 130, 320, 70});
    quad(l, {&quarters, 0}, {10.3f, 125.6f, 83.1f, 61.7f});  // stretched far: filtering reaches the edges
    quad(l, {&red, 0}, {200, 140, 7, 7});
    return l;
  };
  const DrawList l = frame();
  backend->draw(l);
  const int ownCalls = backend->lastDrawCalls();
  SDL_Surface* own = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(own, nullptr);

  backend = std::make_unique<sdl::SdlRenderBackend>(renderer);
  backend->useAtlas(256);
  backend->draw(l);
  EXPECT_EQ(backend->atlasPages(), 1);
  EXPECT_LT(backend->lastDrawCalls(), ownCalls);
  EXPECT_LE(backend->lastDrawCalls(), 6);  // alpha, additive, flat, alpha again; then two under the clip
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const Uint32 a = static_cast<Uint32*>(own->pixels)[y * own->pitch / 4 + x];
      const Uint32 b = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
      if ((a & 0xFFFFFF) != (b & 0xFFFFFF)) ++differ;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(pixel(15, 15).r, 255);  // the quarters' top-left, where it was drawn
  EXPECT_EQ(pixel(45, 15).g, 255);
  SDL_FreeSurface(own);

  // Images given back leave their page for new ones.
  for (int i = 0; i < 3700; ++i) backend->draw(DrawList{});
  EXPECT_EQ(backend->textureCount(), 0u);
  backend->draw(l);
  EXPECT_EQ(backend->atlasPages(), 1);
}

TEST_F(SdlRenderTest, TextIsMeasuredWithTheFontAndDrawnAtItsAnchor) {
  Vec2 hello = backend->measureLine("DejaVuSans", 20, "Hello");
  Vec2 longer = backend->measureLine("DejaVuSans", 20, "Hello world");
  Vec2 bold = backend->measureLine("DejaVuSans-Bold", 20, "Hello");
  EXPECT_GT(hello.x, 30);
  EXPECT_GT(longer.x, hello.x);
  EXPECT_GT(bold.x, hello.x);
  EXPECT_NEAR(backend->lineSkip("DejaVuSans", 20), 23.3f, 1.5f);

  DrawList l;
  l.reset(320, 200);
  l.clear({0, 0, 320, 200}, Color::black());
  TextDraw t;
  t.text = "WWWW";
  t.font = "DejaVuSans-Bold";
  t.pixelSize = 30;
  t.position = {160, 100};
  t.anchor = TextAnchor::MiddleCenter;
  l.text(t);
  backend->draw(l);
  // Every lit pixel lies in the measured block centred on the anchor.
  const Vec2 size = backend->measureLine(t.font, t.pixelSize, t.text);
  int lit = 0, outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (pixel(x, y).r > 128)
        (std::abs(x - 160) <= size.x / 2 + 1 && std::abs(y - 100) <= size.y / 2 + 1 ? lit : outside)++;
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlRenderTest, HeadlessPlatformWritesTheFrameShownAsPng) {
  sdl::SdlPlatform platform;
  sdl::PlatformOptions opts;
  opts.headless = true;
  ASSERT_TRUE(platform.open(engine(), opts));
  EXPECT_TRUE(platform.offscreen());
  emptyScene();
  SceneObject* camObj = World::createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 0, -10});
  auto* cam = camObj->addComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  SceneObject* star = World::createObject("Star");
  star->addComponent<SpriteRenderer>()->sprite = SpriteRef::named("ui_star_on");
  EXPECT_EQ(platform.waitForNextFrame(), 1.0f / 60.0f);
  ASSERT_TRUE(platform.pumpEvents());
  engine().tick(1.0f / 60);
  engine().render();
  std::string path = tempDir() + "/shot.png";
  ASSERT_TRUE(platform.saveScreenshot(path));

  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto at = [&](int x, int y) {
    SDL_Color c;
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  };
  EXPECT_EQ(at(5, 5).b, 255);   // the camera's background
  EXPECT_EQ(at(5, 5).r, 0);
  EXPECT_GT(at(640, 360).r, 200);  // the gold star in the middle
  EXPECT_EQ(at(640, 360).a, 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  // Off screen there is no full screen to switch to.
  Screen::setFullscreen(true);
  EXPECT_FALSE(Screen::fullscreen());
  EXPECT_FALSE(engine().prefs().hasKey("window.fullscreen"));
  platform.close();
  EXPECT_EQ(renderSystem()->backend(), nullptr);
}

}  // namespace
}  // namespace eng::test
