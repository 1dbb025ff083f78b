// The tiled strip: how it builds itself from its first tile, when it
// recycles tiles, and that two tiles recycled in one step do not pile up.

#include "effects/parallax_zu.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <algorithm>

namespace starlane {
namespace {

class ParallaxZuTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }

  // Game bounds of width `w` centred at x = 0, and a strip whose first tile
  // is `tileWidth` wide (ground_tile is 0.64 wide).
  ParallaxZu* strip(float w, float tileWidth, int offsetMultiplier = 3) {
    bounds = eng::World::createObject(ParallaxZu::kGameBoundsName);
    auto* box = bounds->addComponent<eng::BoxCollider2D>();
    box->setSize({w, 1});
    box->setEnabled(false);
    eng::SceneObject* o = eng::World::createObject("Strip");
    eng::SceneObject* first = eng::World::createObject(ParallaxZu::kFirstTileName, o);
    first->transform().setPosition({0, -1, 0.5f});
    first->transform().setLocalScale({tileWidth / 0.64f, 1, 1});
    first->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("ground_tile");
    auto* s = o->addComponent<ParallaxZu>();
    s->offsetMultiplier = offsetMultiplier;
    return s;
  }

  // The tiles' (left, right, mirrored) in order along x.
  struct Edge {
    float left, right;
    bool mirrored;
  };
  static std::vector<Edge> edges(const ParallaxZu& s) {
    std::vector<Edge> out;
    for (const auto& t : s.bgrQueue) {
      const eng::Bounds b = t->getComponent<eng::SpriteRenderer>()->bounds();
      out.push_back({b.min().x, b.max().x, t->transform().localScale().x < 0});
    }
    std::sort(out.begin(), out.end(), [](const Edge& a, const Edge& b) { return a.left < b.left; });
    return out;
  }
  static void expectSeamless(const ParallaxZu& s, float tolerance = 1e-3f) {
    const auto e = edges(s);
    for (std::size_t i = 1; i < e.size(); ++i) {
      EXPECT_NEAR(e[i].left, e[i - 1].right, tolerance) << "between tiles " << i - 1 << " and " << i;
      EXPECT_NE(e[i].mirrored, e[i - 1].mirrored) << "neighbours mirror each other at " << i;
    }
  }

  eng::SceneObject* bounds = nullptr;
};

TEST_F(ParallaxZuTest, BuildsAnEvenStripFromTheRecycleLine) {
  struct Case {
    float boundsWidth, tileWidth;
    int offsetMultiplier;
    std::size_t tiles;
  };
  // W = 10, offset 3: the first tile starts 30 left of the bounds' left edge and the strip
  // spans 60 (15 copies of a 4-wide tile make 16); narrow tiles stop at 30 copies, plus one
  // to make the count even.
  for (const Case c : {Case{10, 4, 3, 16}, Case{10, 1, 3, 32}, Case{10, 3, 3, 20}, Case{4.3f, 0.64f, 1, 32}}) {
    SCOPED_TRACE(testing::Message() << "W " << c.boundsWidth << " tile " << c.tileWidth);
    emptyScene("Case");
    ParallaxZu* s = strip(c.boundsWidth, c.tileWidth, c.offsetMultiplier);
    tick();
    const float line = -c.boundsWidth * 0.5f - c.boundsWidth * static_cast<float>(c.offsetMultiplier);
    EXPECT_NEAR(s->recycleLine(), line, 1e-4f);
    EXPECT_NEAR(s->bgrQueue.front()->transform().position().x, line, 1e-4f) << "the first tile sits on L";
    EXPECT_EQ(s->bgrQueue.front()->name(), "1");
    EXPECT_EQ(s->bgrQueue.size(), c.tiles);
    EXPECT_EQ(s->bgrQueue.size() % 2, 0u);
    EXPECT_NEAR(s->maxX - s->minX, c.tileWidth * static_cast<float>(c.tiles), 1e-3f);
    for (const auto& t : s->bgrQueue) {
      EXPECT_EQ(t->parent(), &s->object());
      EXPECT_EQ(t->transform().position().y, -1) << "y and z kept";
      EXPECT_EQ(t->transform().position().z, 0.5f);
    }
    expectSeamless(*s);
  }
}

TEST_F(ParallaxZuTest, ATileWhollyLeftOfTheLineMovesToTheRightEndNextStep) {
  ParallaxZu* s = strip(10, 4);
  tick();
  eng::SceneObject* first = s->bgrQueue.front().get();
  const float right = s->maxX;
  // The first tile spans L - 2 .. L + 2; move the bounds so that L passes its right edge.
  bounds->transform().setPosition({2.1f, 0, 0});
  engine().tick(0.02f);
  EXPECT_EQ(s->bgrQueue.back().get(), first);
  EXPECT_NEAR(first->getComponent<eng::SpriteRenderer>()->bounds().min().x, right, 1e-4f);
  expectSeamless(*s);
}

TEST_F(ParallaxZuTest, TilesRecycledInOneStepEachGetTheirOwnPlace) {
  ParallaxZu* s = strip(10, 4);
  tick();
  const float span = s->maxX - s->minX;
  // Three tiles pass the line at once.
  bounds->transform().setPosition({12.5f, 0, 0});
  engine().tick(0.02f);
  expectSeamless(*s);
  EXPECT_NEAR(s->maxX - s->minX, span, 1e-3f) << "no two tiles on one place";
}

TEST_F(ParallaxZuTest, WithoutTileOrBoundsTheStripIsLeftAlone) {
  eng::test::LogCapture log;
  eng::SceneObject* o = eng::World::createObject("No Tiles");
  auto* s = o->addComponent<ParallaxZu>();
  tick(3);
  EXPECT_TRUE(s->bgrQueue.empty());
  EXPECT_TRUE(log.contains("no tile"));
}

}  // namespace
}  // namespace starlane
