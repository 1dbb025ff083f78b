// A backdrop of four depths under a scrolling camera, as a level builds it:
// the sky on the camera, three tiled strips at their own fractions of the
// camera's motion. Measured on screen: the layers' speeds rise from far to
// near, and after ten minutes of scrolling every strip still covers the view
// edge to edge, at 16:9 and at 21:9.

#include "effects/parallax_layer.h"
#include "effects/parallax_zu.h"
#include "effects/sky_bg.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace starlane {
namespace {

struct Depth {
  const char* name;
  float cameraFactor;
  float tileWidth;
  float y;
};
// Far to near.
constexpr Depth kDepths[] = {{"Far", 0.1f, 2.4f, 0.5f}, {"Mid", 0.4f, 1.28f, -0.6f}, {"Near", 1.0f, 0.64f, -1.05f}};

class ParallaxScrollTest : public eng::test::EngineTest {
 protected:
  void build(int screenW, int screenH) {
    emptyScene();
    eng::renderSystem()->setScreenSize(screenW, screenH);
    camObject = eng::World::createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform().setPosition({0, 0, -2});
    camera = camObject->addComponent<eng::Camera>();
    camera->orthographicSize = 1.2f;
    const float viewWidth = 2.4f * static_cast<float>(screenW) / static_cast<float>(screenH);

    eng::SceneObject* bounds = eng::World::createObject(ParallaxZu::kGameBoundsName, camObject);
    bounds->transform().setLocalPosition({0, 0, 4});
    auto* box = bounds->addComponent<eng::BoxCollider2D>();
    box->setSize({viewWidth, 2.4f});
    box->setEnabled(false);

    sky = eng::World::createObject("BackgroundPlane");
    sky->transform().setPosition({0, 0, 2.8f});
    sky->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("sky_1");
    sky->addComponent<ParallaxLayer>()->cameraFactor = 0;
    sky->addComponent<SkyBG>();

    strips.clear();
    for (const Depth& d : kDepths) {
      eng::SceneObject* layer = eng::World::createObject(d.name);
      layer->addComponent<ParallaxLayer>()->cameraFactor = d.cameraFactor;
      eng::SceneObject* first = eng::World::createObject(ParallaxZu::kFirstTileName, layer);
      first->transform().setPosition({0, d.y, 1});
      first->transform().setLocalScale({d.tileWidth / 0.64f, 1, 1});
      first->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("ground_tile");
      auto* s = layer->addComponent<ParallaxZu>();
      s->offsetMultiplier = 1;
      strips.push_back(s);
    }
    tick();
  }

  // The camera moves first in each frame, as the ship scrolls it.
  void scroll(float seconds, float speed) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      eng::Vec3 p = camObject->transform().position();
      p.x += speed * kFrame;
      camObject->transform().setPosition(p);
      tick();
    }
  }

  float screenX(const eng::SceneObject& o) const { return camera->worldToScreenPoint(o.transform().position()).x; }

  // The tile of a strip nearest the middle of the view.
  eng::SceneObject* middleTile(const ParallaxZu& s) const {
    eng::SceneObject* best = nullptr;
    float bestDistance = 1e9f;
    const float middle = static_cast<float>(camera->pixelWidth()) * 0.5f;
    for (const auto& t : s.bgrQueue) {
      const float d = std::fabs(screenX(*t) - middle);
      if (d < bestDistance) {
        bestDistance = d;
        best = t.get();
      }
    }
    return best;
  }

  // Every strip covers the view from edge to edge with no gap or overlap.
  void expectColumnsCovered(const std::string& when) {
    const float viewLeft = camera->viewportToWorldPoint({0, 0.5f, 1}).x;
    const float viewRight = camera->viewportToWorldPoint({1, 0.5f, 1}).x;
    for (const ParallaxZu* s : strips) {
      SCOPED_TRACE(when + " " + s->object().name());
      std::vector<std::pair<float, float>> spans;
      for (const auto& t : s->bgrQueue) {
        const eng::Bounds b = t->getComponent<eng::SpriteRenderer>()->bounds();
        spans.emplace_back(b.min().x, b.max().x);
      }
      std::sort(spans.begin(), spans.end());
      ASSERT_FALSE(spans.empty());
      EXPECT_LE(spans.front().first, viewLeft);
      EXPECT_GE(spans.back().second, viewRight);
      for (std::size_t i = 1; i < spans.size(); ++i)
        ASSERT_NEAR(spans[i].first, spans[i - 1].second, 2e-3f) << "seam between tiles " << i - 1 << " and " << i;
    }
  }

  eng::SceneObject* camObject = nullptr;
  eng::Camera* camera = nullptr;
  eng::SceneObject* sky = nullptr;
  std::vector<ParallaxZu*> strips;
};

TEST_F(ParallaxScrollTest, LayerSpeedsOnScreenRiseFromFarToNear) {
  build(1280, 720);
  constexpr float kCameraSpeed = 0.2f;  // the level's scroll
  scroll(1, kCameraSpeed);
  const float pixelsPerUnit = static_cast<float>(camera->pixelHeight()) / 2.4f;

  std::vector<float> speeds;  // leftward, pixels per second
  const float skyBefore = screenX(*sky);
  std::vector<std::pair<eng::SceneObject*, float>> tracked;
  for (const ParallaxZu* s : strips) {
    eng::SceneObject* t = middleTile(*s);
    tracked.emplace_back(t, screenX(*t));
  }
  scroll(2, kCameraSpeed);
  speeds.push_back((skyBefore - screenX(*sky)) / 2);
  for (const auto& [tile, before] : tracked) speeds.push_back((before - screenX(*tile)) / 2);

  EXPECT_NEAR(speeds[0], 0, 0.01f) << "the sky stays with the camera";
  for (std::size_t i = 1; i < speeds.size(); ++i) {
    EXPECT_GT(speeds[i], speeds[i - 1]) << "depth " << i;
    EXPECT_NEAR(speeds[i], kDepths[i - 1].cameraFactor * kCameraSpeed * pixelsPerUnit, 0.5f) << kDepths[i - 1].name;
  }
}

TEST_F(ParallaxScrollTest, StripsCoverTheViewAfterTenMinutesOfScrolling) {
  struct Case {
    const char* aspect;
    int width, height;
    float cameraSpeed;
  };
  for (const Case c : {Case{"16:9", 1280, 720, 0.2f}, Case{"21:9", 2520, 1080, 0.2f}, Case{"21:9 fast", 1680, 720, 2}}) {
    SCOPED_TRACE(c.aspect);
    build(c.width, c.height);
    expectColumnsCovered("at the start");
    // Looked at every second, so a hole that opens and closes between two looks is caught too.
    for (int second = 1; second <= 600 && !HasFailure(); ++second) {
      scroll(1, c.cameraSpeed);
      expectColumnsCovered("after " + std::to_string(second) + " s");
    }
    EXPECT_NEAR(camObject->transform().position().x, c.cameraSpeed * 600, c.cameraSpeed);
    // The sky still fills the view.
    const eng::Bounds skyBox = sky->getComponent<eng::SpriteRenderer>()->bounds();
    EXPECT_NEAR(skyBox.size().x, 2.4f * static_cast<float>(c.width) / static_cast<float>(c.height), 1e-3f);
    EXPECT_NEAR(skyBox.center.x, camObject->transform().position().x, 1e-3f);
  }
}

}  // namespace
}  // namespace starlane
