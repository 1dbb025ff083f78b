// The four worlds' backdrops as the levels hold them: in Level1, the depths
// pass at speeds that rise from the sky to the ground and props drift in; each
// world's template loads cleanly and its strips cover a 16:9 and a 21:9 view
// edge to edge while the camera scrolls.

#include "app/app.h"
#include "effects/background_prop_spawner.h"
#include "effects/parallax_zu.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace starlane {
namespace {

// Checks the parallax backdrops twice: once in the real Level1 while the game scrolls the camera,
// and once for each world's template in a small scene built here, where the test moves the camera
// itself. The fixture supplies the measurements: a tile's place in pixels, the tile nearest
// mid-view, and whether a strip's tiles join up from edge to edge. While an Errors object lives,
// log lines above Info go into its list through a sink that holds a raw pointer to it. The
// destructor therefore clears the sink, and two of these must not overlap in time.
struct Errors {
  std::vector<std::string> lines;
  static void sink(eng::LogLevel level, std::string_view line, void* user) {
    if (level != eng::LogLevel::Info) static_cast<Errors*>(user)->lines.emplace_back(line);
  }
  Errors() { eng::Log::setSink(&sink, this); }
  ~Errors() { eng::Log::setSink(nullptr, nullptr); }
};

class LevelBackdropsTest : public test::GameTest {
 protected:

  float screenX(const eng::Camera& cam, const eng::SceneObject& o) const {
    return cam.worldToScreenPoint(o.transform().position()).x;
  }

  // The strip's tile nearest the middle of the view.
  static eng::SceneObject* middleTile(const eng::Camera& cam, const ParallaxZu& s) {
    // Distance is in viewport units, where 0.5 is the middle of the view. An empty strip leaves
    // this null, which the caller has to check.
    eng::SceneObject* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& t : s.bgrQueue) {
      const float d = std::fabs(cam.worldToViewportPoint(t->transform().position()).x - 0.5f);
      if (d < bestDistance) {
        bestDistance = d;
        best = t.get();
      }
    }
    return best;
  }

  // Sorts the tiles' horizontal spans by left edge, since the queue need not run from left to
  // right, then checks both ends against the view and each seam against its neighbour. The seam
  // check works both ways: an overlap of more than 0.002 units fails just as a gap does. An ASSERT
  // here leaves only this function, so the caller must look at HasFailure to stop.
  static void expectCovered(const eng::Camera& cam, const ParallaxZu& s, const std::string& when) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& t : s.bgrQueue) {
      const eng::Bounds b = t->getComponent<eng::SpriteRenderer>()->bounds();
      spans.emplace_back(b.min().x, b.max().x);
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_FALSE(spans.empty()) << when;
    EXPECT_LE(spans.front().first, cam.viewportToWorldPoint({0, 0, 1}).x) << when;
    EXPECT_GE(spans.back().second, cam.viewportToWorldPoint({1, 0, 1}).x) << when;
    for (std::size_t i = 1; i < spans.size(); ++i)
      ASSERT_NEAR(spans[i].first, spans[i - 1].second, 2e-3f) << when << ": seam after tile " << i - 1;
  }
};

TEST_F(LevelBackdropsTest, InLevel1TheDepthsPassFasterFromSkyToGround) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(2.5f);  // the level start; the camera scrolls from here
  const eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);

  // Ordered from the farthest depth to the nearest; the speed comparison below relies on this
  // order.
  std::vector<std::pair<std::string, eng::SceneObject*>> depths{{"sky", eng::World::find("BackgroundPlane")}};
  for (const char* strip : {"Background/Far/Haze", "Background/Mid/Horizon", "Background/Ground Strip"}) {
    eng::SceneObject* o = eng::World::find(strip);
    ASSERT_NE(o, nullptr) << strip;
    const auto* s = o->getComponent<ParallaxZu>();
    ASSERT_NE(s, nullptr) << strip;
    // The same tile is measured before and after the wait. One near the middle has room to move
    // without leaving the view.
    depths.emplace_back(strip, middleTile(*cam, *s));
  }
  std::vector<float> before;
  for (const auto& d : depths) {
    ASSERT_NE(d.second, nullptr) << d.first;
    before.push_back(screenX(*cam, *d.second));
  }
  run(3);
  std::vector<float> speeds;  // pixels a second, leftwards
  // Before minus after makes leftward motion positive: a tile going from pixel 700 to 520 in 3
  // seconds gives 60.
  for (std::size_t i = 0; i < depths.size(); ++i) speeds.push_back((before[i] - screenX(*cam, *depths[i].second)) / 3);
  EXPECT_NEAR(speeds[0], 0, 0.05f) << "the sky goes with the camera";
  // Each depth must beat the one behind it by more than one pixel a second, so rounding alone
  // cannot pass for parallax.
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_GT(speeds[i], speeds[i - 1] + 1) << depths[i].first;
  // The ground passes at the camera's own 0.2 units a second.
  EXPECT_NEAR(speeds.back(), 0.2f * static_cast<float>(cam->pixelHeight()) / 2.4f, 1);

  // Props drift in between far and mid, under their layer.
  eng::SceneObject* layer = eng::World::find("Background/Prop Layer");
  ASSERT_NE(layer, nullptr);
  auto* spawner = eng::World::find("Background/Prop Spawner")->getComponent<BackgroundPropSpawner>();
  ASSERT_NE(spawner, nullptr);
  run(12);
  ASSERT_FALSE(spawner->props().empty());
  for (eng::SceneObject* p : spawner->props()) EXPECT_EQ(p->parent(), layer);
}

TEST_F(LevelBackdropsTest, EachWorldsStripsCoverTheViewAt16By9And21By9) {
  for (int world = 1; world <= 4; ++world) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2520, 1080}}) {
      const std::string name = "World" + std::to_string(world) + "_" + std::to_string(w);
      SCOPED_TRACE(name);
      // The size is set before the scene loads, so the backdrop is built for this shape.
      eng::renderSystem()->setScreenSize(w, h);
      // The world number is captured by value because the engine keeps the builder beyond this
      // statement. The camera and the bounds box are made before the backdrop is instantiated, so
      // they already exist when its components start.
      engine().registerScene(name, [world](eng::Scene&) {
        eng::SceneObject* cam = eng::World::createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -2});
        cam->addComponent<eng::Camera>()->farClipPlane = 5;
        eng::SceneObject* bounds = eng::World::createObject(ParallaxZu::kGameBoundsName, cam);
        auto* box = bounds->addComponent<eng::BoxCollider2D>();
        box->setSize({4.3f, 2.4f});
        box->setEnabled(false);
        eng::SceneObject* t = eng::World::templateNamed("BackgroundWorld" + std::to_string(world));
        ASSERT_NE(t, nullptr);
        eng::World::instantiate(*t);
      });
      Errors errors;
      ASSERT_TRUE(engine().loadSceneNow(name));
      tick();
      EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
      const eng::Camera* cam = eng::Camera::main();
      std::vector<const ParallaxZu*> strips;
      for (const ParallaxZu* s : eng::World::findObjectsOfType<ParallaxZu>()) strips.push_back(s);
      ASSERT_EQ(strips.size(), 3u) << "far, mid and ground";
      eng::SceneObject* camObject = &cam->object();
      // Sixty steps of 0.2/60 move the camera 0.2 units per pass, 24 units over all 120.
      // HasFailure covers the whole test, so one bad seam ends this scroll and also skips the
      // scrolls of later shapes and worlds.
      for (int second = 0; second < 120 && !HasFailure(); ++second) {
        for (int f = 0; f < 60; ++f) {
          eng::Vec3 p = camObject->transform().position();
          p.x += 0.2f / 60;
          camObject->transform().setPosition(p);
          tick();
        }
        for (const ParallaxZu* s : strips) expectCovered(*cam, *s, s->object().name() + " at " + std::to_string(second));
      }
      const auto* sky = eng::World::find("BackgroundPlane")->getComponent<eng::SpriteRenderer>();
      // The sky must be exactly as wide as a view 2.4 units high: about 4.27 units at 1280x720 and
      // 5.6 at 2520x1080.
      EXPECT_NEAR(sky->bounds().size().x, 2.4f * static_cast<float>(w) / static_cast<float>(h), 1e-3f);
    }
  }
}

}  // namespace
}  // namespace starlane
