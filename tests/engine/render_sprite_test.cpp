// Sprite assets: image sizes read from SVG and PNG files, pivots from the data file, bounds of
// a sprite renderer under its transform, and sprites named in scene files.

#include "engine/core/scene_file.h"
#include "render_fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace eng::test {
namespace {

// Checks sprites from the image file up to the renderer: reading sizes from small files written to
// a temporary folder, loading by name through a shared cache, then bounds, scene files and copies.
// Image pixels become world units at 100 to 1, so 40 x 24 px is 0.40 x 0.24 units. A missing image
// gives an empty reference, while one that exists but can't be used gives a placeholder that
// counts as loaded.
class SpriteTest : public RenderTest {
 protected:
  // Binary mode keeps the PNG's line-break bytes as they are. The temporary stream closes at the
  // end of its statement, so the file is complete before the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = tempDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// The view box wins over width and height, so 12cm x 6cm with a box of 120 x 60 reads as 120 x 60.
// Without a box, plain or px sizes count, but percentages give no size.
TEST_F(SpriteTest, ImageSizeComesFromTheViewBoxOrTheDeclaredSize) {
  struct Case {
    const char* text;
    bool ok;
    float w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24" viewBox="0 0 40 24">)", true, 40, 24},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 120 60" width="12cm" height="6cm">)", true, 120, 60},
      {R"(<svg width="64px" height='32px'>)", true, 64, 32},
      {R"(<svg viewBox="0,0,10,20">)", true, 10, 20},
      {R"(<svg width="100%" height="100%">)", false, 0, 0},
      {R"(<html><body>not an image</body></html>)", false, 0, 0},
      {"", false, 0, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::string path = write("img" + std::to_string(i++) + ".svg", c.text);
    float w = 0, h = 0;
    bool svg = false;
    EXPECT_EQ(Sprite::readImageSize(path, w, h, svg), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(w, c.w) << c.text;
      EXPECT_FLOAT_EQ(h, c.h) << c.text;
      EXPECT_TRUE(svg);
    }
  }
  // A PNG's size is in its header.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x10\x08\x06\0\0\0", 29);
  float w = 0, h = 0;
  // Starts as true, so the check below shows that the reader sets it for a PNG as well.
  bool svg = true;
  ASSERT_TRUE(Sprite::readImageSize(write("a.png", png), w, h, svg));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 16);
  EXPECT_FALSE(svg);
}

TEST_F(SpriteTest, AssetsLoadWithTheirSizeAndPivot) {
  SpriteRef ship = SpriteRef::named("ship_stand");
  ASSERT_TRUE(ship);
  EXPECT_NEAR(ship->size().x, 0.40f, 1e-6);
  EXPECT_NEAR(ship->size().y, 0.24f, 1e-6);
  EXPECT_EQ(ship->pivot(), (Vec2{0.5f, 0.5f}));
  // Equal references mean the second call got the sprite already loaded, not a second copy.
  EXPECT_EQ(SpriteRef::named("ship_stand"), ship);  // loaded once
  SpriteRef fill = SpriteRef::named("health_bar_fill");
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->pivot(), (Vec2{0, 0.5f}));

  LogCapture log;
  EXPECT_FALSE(SpriteRef::named("no_such_sprite"));
  EXPECT_TRUE(log.contains("no_such_sprite"));
  // Longer than a file name may be: the file system refuses it, which must not throw.
  EXPECT_FALSE(SpriteRef::named(std::string(300, 'm')));
}

TEST_F(SpriteTest, UnusableImagesAreRefusedOnceAndGiveAPlaceholder) {
  const std::string dir = tempDir() + "/assets";
  std::filesystem::create_directories(dir + "/sprites");
  auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + "/sprites/" + name + ".svg", std::ios::binary) << text;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  // The limit holds for each side alone: "wide" and "endless" are only 10 high. 1e30 still fits in
  // a float while 1e40 does not, so the size check has to handle both. "cut" ends inside an
  // attribute.
  const Case cases[] = {
      {"huge", R"(<svg viewBox="0 0 60000 60000"></svg>)", "more than 4096 px a side"},  // 14 GB as pixels
      {"astronomic", R"(<svg viewBox="0 0 1e30 1e30"></svg>)", "more than 4096 px a side"},
      {"endless", R"(<svg viewBox="0 0 1e40 10"></svg>)", "more than 4096 px a side"},  // inf as a float
      {"wide", R"(<svg width="5000" height="10"></svg>)", "more than 4096 px a side"},
      {"cut", R"(<svg viewBox="0 0 40 24"><rect width="40" height=")", "cut short"},
      {"sizeless", R"(<svg><rect/></svg>)", "has no size"},
  };
  for (const Case& c : cases) put(c.name, c.text);
  put("fine", R"(<svg viewBox="0 0 4096 20"><rect/></svg>)");
  EngineConfig cfg = engine().config();
  cfg.assetDir = dir;
  Engine local(cfg);
  // The cache is shared by all engines, so it is emptied once the new asset folder is set, and
  // again at the end to keep these sprites out of later tests.
  Sprite::clearCache();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    SpriteRef s = SpriteRef::named(c.name);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->source().placeholder);
    // The placeholder measures 64 px a side, whatever size the refused image declared.
    EXPECT_EQ(s->size(), (Vec2{0.64f, 0.64f}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(std::string(c.name) + ".svg"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
    // The placeholder is cached like a real sprite, which is why the second request logs nothing.
    EXPECT_EQ(SpriteRef::named(c.name), s);
    EXPECT_EQ(log.lines.size(), 1u) << "refused once, not on every use";
  }
  SpriteRef fine = SpriteRef::named("fine");
  ASSERT_TRUE(fine);
  EXPECT_FALSE(fine->source().placeholder);
  // Exactly 4096 px is still accepted.
  EXPECT_FLOAT_EQ(fine->size().x, 40.96f);
  Sprite::clearCache();
}

TEST_F(SpriteTest, BoundsFollowPivotScaleMirrorAndRotation) {
  SpriteRenderer* bar = addSprite("health_bar_fill", {1, 2, 0});  // 0.74 x 0.06, pivot at the left edge
  auto expectBounds = [&](Vec3 center, Vec3 size) {
    Bounds b = bar->bounds();
    EXPECT_NEAR(b.center.x, center.x, 1e-5);
    EXPECT_NEAR(b.center.y, center.y, 1e-5);
    EXPECT_NEAR(b.size().x, size.x, 1e-5);
    EXPECT_NEAR(b.size().y, size.y, 1e-5);
  };
  // The pivot at the left edge sits on x = 1, so the centre is half a width further: 1 + 0.74 / 2
  // = 1.37. At half scale it is 1 + 0.185, and mirrored 1 - 0.37 = 0.63, with the size still
  // positive.
  expectBounds({1.37f, 2, 0}, {0.74f, 0.06f, 0});
  bar->transform().setLocalScale({0.5f, 1, 1});  // the fill shrinks towards its left edge
  expectBounds({1.185f, 2, 0}, {0.37f, 0.06f, 0});
  bar->transform().setLocalScale({-1, 1, 1});  // mirrored: it grows to the left
  expectBounds({0.63f, 2, 0}, {0.74f, 0.06f, 0});
  // The mirroring has to go first: with it, the turn by 90 degrees would point the bar down, to a
  // centre at y = 1.63 instead of 2.37.
  bar->transform().setLocalScale({1, 1, 1});
  bar->transform().setLocalEulerAngles({0, 0, 90});
  expectBounds({1, 2.37f, 0}, {0.06f, 0.74f, 0});
}

TEST_F(SpriteTest, SceneFilesNameSpritesAndReportUnknownOnes) {
  std::vector<std::string> errors;
  auto good = SceneFile::buildObject(
      nlohmann::json::parse(R"({"name": "Ship", "components": [{"type": "SpriteRenderer", "sprite": "ship_up",
                                "color": "#ff000080", "sortingLayerName": "UI", "sortingOrder": 3,
                                "material": {"_Color": [1, 1, 1, 0.5], "_Blend": 0.25, "blend": "additive"}}]})"),
      "test.json", engine(), &errors);
  EXPECT_TRUE(errors.empty());
  auto* r = good->getComponent<SpriteRenderer>();
  ASSERT_TRUE(r && r->sprite);
  EXPECT_EQ(r->sprite.name(), "ship_up");
  EXPECT_EQ(r->sortingLayerName, "UI");
  EXPECT_EQ(r->sortingOrder, 3);
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(r->material().getColor("_Color"), (Color{1, 1, 1, 0.5f}));
  EXPECT_FLOAT_EQ(r->material().getFloat("_Blend"), 0.25f);
  EXPECT_EQ(r->material().blend, BlendMode::Additive);

  LogCapture log;
  auto bad = SceneFile::buildObject(
      nlohmann::json::parse(R"({"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": "nope"}]})"),
      "test.json", engine(), &errors);
  // The list is shared with the first build, which left it empty. An unknown sprite is reported by
  // property and name, yet the object and its renderer are still built, with an empty sprite.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'sprite'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("nope"), std::string::npos) << errors[0];
  EXPECT_FALSE(bad->getComponent<SpriteRenderer>()->sprite);
}

TEST_F(SpriteTest, CopiesShareTheSpriteAndKeepTheirOwnMaterial) {
  SpriteRenderer* r = addSprite("coin", {0, 0, 0});
  r->material().setColor("_Color", {1, 0, 0, 1});
  SceneObject* copy = World::instantiate(r->object(), Vec3{1, 0, 0});
  auto* c = copy->getComponent<SpriteRenderer>();
  EXPECT_EQ(c->sprite, r->sprite);
  // Written on the copy and read back from the original: a shared material would turn the original
  // green.
  c->material().setColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(r->material().getColor("_Color"), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace eng::test
