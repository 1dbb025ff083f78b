// The frame's draw list: where sprites land in pixels, the texture density they ask for, the
// order of sorting layers and orders, batching per texture, cameras' clears and tiled textures.

#include "engine/render/sorting_layers.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

#include <vector>

namespace eng::test {
namespace {

class DrawTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SortingLayers::set({"Background", "Default", "ParticleLayer", "UI"});
  }
  void TearDown() override {
    SortingLayers::reload();
    RenderTest::TearDown();
  }
  const DrawList& frame() {
    render->buildFrame(list_);
    return list_;
  }
  // Source names of the quad commands, in drawing order.
  std::vector<std::string> quadSources() {
    std::vector<std::string> out;
    for (const DrawCommand& c : frame().commands)
      if (c.kind == DrawCommand::Kind::Quads && c.texture.source) out.push_back(c.texture.source->name);
    return out;
  }
  static const DrawCommand& lastQuads(const DrawList& f) {
    for (auto it = f.commands.rbegin(); it != f.commands.rend(); ++it)
      if (it->kind == DrawCommand::Kind::Quads) return *it;
    static const DrawCommand none;
    return none;
  }
  DrawList list_;
};

TEST_F(DrawTest, SpriteLandsWhereTheCameraShowsIt) {
  Camera* cam = addCamera();
  addSprite("ship_stand", {0, 0, 0});  // 0.40 x 0.24 units, 300 px per unit on 720 lines
  const DrawList& f = frame();
  ASSERT_EQ(f.quadCount(), 1u);
  const Vertex* v = &f.vertices[0];
  EXPECT_NEAR(v[0].position.x, 640 - 60, 1e-3);  // top-left
  EXPECT_NEAR(v[0].position.y, 360 - 36, 1e-3);
  EXPECT_NEAR(v[2].position.x, 640 + 60, 1e-3);  // bottom-right
  EXPECT_NEAR(v[2].position.y, 360 + 36, 1e-3);
  EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
  EXPECT_EQ(v[2].uv, (Vec2{1, 1}));
  // Three screen pixels per image pixel: the next density step up is 4x (level 4).
  const DrawCommand& q = lastQuads(f);
  EXPECT_EQ(q.texture.level, 4);
  EXPECT_GE(densityScale(q.texture.level), 3.0f);

  // The camera one unit to the right moves the sprite 300 pixels left; mirroring swaps the corners.
  cam->transform().setPosition({1, 0, -10});
  World::find("Sprite")->transform().setLocalScale({-1, 1, 1});
  const DrawList& g = frame();
  EXPECT_NEAR(g.vertices[0].position.x, 340 + 60, 1e-3);
  EXPECT_NEAR(g.vertices[1].position.x, 340 - 60, 1e-3);
}

TEST_F(DrawTest, WindowSizeChangesTheDensityAsked) {
  addCamera();
  addSprite("ship_stand", {0, 0, 0});
  struct Case {
    int height;
    int level;
  } cases[] = {{720, 4}, {1080, 5}, {2160, 7}, {360, 2}};
  for (const Case& c : cases) {
    render->setScreenSize(c.height * 16 / 9, c.height);
    const DrawList& f = frame();
    EXPECT_EQ(lastQuads(f).texture.level, c.level) << c.height;
  }
}

TEST_F(DrawTest, SortingLayerThenOrderThenDistanceThenCreation) {
  addCamera();
  auto* ui = addSprite("hud_panel", {0, 0, 0});
  ui->sortingLayerName = "UI";
  auto* front = addSprite("enemy_drone", {0, 0, 0});
  front->sortingOrder = 5;
  auto* back = addSprite("enemy_scout", {0, 0, 0});
  back->sortingOrder = -1;
  auto* sky = addSprite("sky_1", {0, 0, 0});
  sky->sortingLayerName = "Background";
  auto* farther = addSprite("coin", {0, 0, 3});  // same order as `back`, farther from the camera
  farther->sortingOrder = -1;
  EXPECT_EQ(quadSources(), (std::vector<std::string>{"sky_1", "coin", "enemy_scout", "enemy_drone", "hud_panel"}));
}

TEST_F(DrawTest, QuadsOfOneTextureShareADrawCall) {
  addCamera();
  for (int i = 0; i < 10; ++i) addSprite(i % 2 ? "coin" : "enemy_bullet", {-1.5f + 0.3f * static_cast<float>(i), 0, 0});
  // Interleaved in creation order: one batch per sprite.
  EXPECT_EQ(quadSources().size(), 10u);
  // Grouped by order in layer: one batch per texture.
  for (SpriteRenderer* r : World::findObjectsOfType<SpriteRenderer>())
    r->sortingOrder = r->sprite.name() == "coin" ? 1 : 0;
  EXPECT_EQ(quadSources(), (std::vector<std::string>{"enemy_bullet", "coin"}));
  EXPECT_EQ(frame().quadCount(), 10u);
}

TEST_F(DrawTest, EachCameraClipsAndClearsItsRectangleThenTheInterfaceDrawsOnTop) {
  Camera* main = addCamera();
  main->viewportRect = {0, 0, 0.5f, 1};
  Camera* gui = addCamera({100, 0, -10}, 1.2f, "Untagged", "GUICamera");
  gui->depth = 1;
  gui->clearFlags = CameraClear::Depth;
  addSprite("coin", {100, 0, 0});
  render->gui().box({10, 10, 100, 40}, "debug");
  const DrawList& f = frame();
  std::vector<DrawCommand::Kind> kinds;
  for (const DrawCommand& c : f.commands) kinds.push_back(c.kind);
  using K = DrawCommand::Kind;
  // Whole-screen clear, main camera (clip, clear), GUI camera (clip, its sprite), interface (quads, text).
  ASSERT_GE(kinds.size(), 8u);
  EXPECT_EQ((std::vector<K>(kinds.begin(), kinds.begin() + 7)),
            (std::vector<K>{K::Clip, K::Clear, K::Clip, K::Clear, K::Clip, K::Quads, K::Clip}));
  EXPECT_EQ(f.commands[2].rect, (Rect{0, 0, 640, 720}));
  EXPECT_EQ(f.commands[3].color, main->backgroundColor);
  EXPECT_EQ(f.commands[4].rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(kinds.back(), K::Text);
}

TEST_F(DrawTest, MaterialTextureWrapsAroundWithOffsetAndTiling) {
  addCamera();
  SpriteRenderer* r = addSprite("sky_1", {0, 0, 0});
  struct Case {
    Vec2 offset, tiling;
    std::size_t quads;
  } cases[] = {{{0, 0}, {1, 1}, 1}, {{0.5f, 0}, {1, 1}, 2}, {{0, 0}, {2, 1}, 2}, {{0.25f, 0.5f}, {1, 1}, 4}};
  for (const Case& c : cases) {
    r->material().setTexture("_MainTex", SpriteRef::named("nebula_1"));
    r->material().setTextureOffset("_MainTex", c.offset);
    r->material().setTextureScale("_MainTex", c.tiling);
    const DrawList& f = frame();
    EXPECT_EQ(f.quadCount(), c.quads) << c.offset.x << "," << c.offset.y << " x " << c.tiling.x;
    EXPECT_EQ(quadSources(), std::vector<std::string>{"nebula_1"});
  }
  // Offset 0.5: the left half of the quad shows the right half of the image.
  r->material().setTextureOffset("_MainTex", {0.5f, 0});
  r->material().setTextureScale("_MainTex", {1, 1});
  const DrawList& f = frame();
  EXPECT_NEAR(f.vertices[0].uv.x, 0.5f, 1e-5);
  EXPECT_NEAR(f.vertices[1].uv.x, 1.0f, 1e-5);
  EXPECT_NEAR(f.vertices[4].uv.x, 0.0f, 1e-5);
  // A second texture fades in over the first by "_Blend".
  r->material().setTexture("_Texture2", SpriteRef::named("planet_1"));
  EXPECT_EQ(frame().quadCount(), 2u);
  r->material().setFloat("_Blend", 0.25f);
  const DrawList& g = frame();
  ASSERT_EQ(g.quadCount(), 3u);  // two for the wrapped main texture, one for the second
  EXPECT_NEAR(g.vertices.back().color.a, 0.25f, 1e-5);
}

TEST_F(DrawTest, TextMeshSizesItsLettersFromCharacterAndFontSize) {
  addCamera();
  SceneObject* o = World::createObject("Label");
  auto* t = o->addComponent<TextMesh>();
  t->text = "STAGE 1";
  t->characterSize = 0.1f;
  t->fontSize = 20;  // 0.2 units = 60 px
  t->anchor = TextAnchor::MiddleCenter;
  t->material().setColor("_Color", {1, 0, 0, 0.5f});
  const DrawList& f = frame();
  ASSERT_EQ(f.texts.size(), 1u);
  EXPECT_NEAR(f.texts[0].pixelSize, 60, 1e-3);
  EXPECT_EQ(f.texts[0].position, (Vec2{640, 360}));
  EXPECT_EQ(f.texts[0].color, (Color{1, 0, 0, 0.5f}));
  Bounds b = t->bounds();
  EXPECT_NEAR(b.center.x, 0, 1e-5);
  EXPECT_NEAR(b.size().y, 0.2f * 1.164f, 1e-4);
  EXPECT_NEAR(b.size().x, 7 * 0.6f * 0.2f, 1e-4);  // headless: the fonts' average advance
}

}  // namespace
}  // namespace eng::test
