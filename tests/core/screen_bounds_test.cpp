// Screen corners: the world points of the view's corners through the main
// camera, before the first frame and after every frame, camera scroll included.

#include "core/screen_bounds.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

using eng::Vec3;

// Scrolls its object in the late pass, as the ship scrolls the camera.
class LateScroller : public eng::Component {
  STARLANE_COMPONENT(LateScroller, eng::Component)
 public:
  float step = 0.5f;
  void onLateUpdate() override { transform().translate({step, 0, 0}); }
};

class ScreenBoundsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine()).setScreenSize(1280, 720);
    emptyScene();
    camObject = eng::World::createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform().setPosition({0, 0, -10});
    camera = camObject->addComponent<eng::Camera>();
    camera->orthographicSize = 1.2f;
  }
  static void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
  }
  eng::SceneObject* camObject = nullptr;
  eng::Camera* camera = nullptr;
  const float halfWidth = 1.2f * 1280.0f / 720.0f;
};

TEST_F(ScreenBoundsTest, CornersAreZeroUntilTheFirstRun) {
  EXPECT_EQ(ScreenBounds::topLeftPosition, Vec3());
  EXPECT_EQ(ScreenBounds::bottomRightPosition, Vec3());
}

TEST_F(ScreenBoundsTest, CornersAreThePixelsZero720And1280Zero) {
  auto* bounds = eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
  tick();  // before the first frame
  expectNear(ScreenBounds::topLeftPosition, {-halfWidth, 1.2f});
  expectNear(ScreenBounds::bottomRightPosition, {halfWidth, -1.2f});
  expectNear(ScreenBounds::topLeftPosition, camera->screenToWorldPoint({0, 720, 0}));
  expectNear(ScreenBounds::bottomRightPosition, camera->screenToWorldPoint({1280, 0, 0}));
  EXPECT_EQ(bounds->localTopLeftPosition, ScreenBounds::topLeftPosition);
  EXPECT_EQ(bounds->localBottomRightPosition, ScreenBounds::bottomRightPosition);
}

TEST_F(ScreenBoundsTest, CornersFollowALateCameraScrollInTheSameFrame) {
  // The scroller is created after the bounds, so only the execution order puts the bounds last.
  eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
  camObject->addComponent<LateScroller>();
  tick();
  for (int frame = 2; frame <= 4; ++frame) {
    tick();
    float camX = camObject->transform().position().x;
    EXPECT_NEAR(camX, 0.5f * static_cast<float>(frame), 1e-4f);
    expectNear(ScreenBounds::topLeftPosition, {camX - halfWidth, 1.2f});
    expectNear(ScreenBounds::bottomRightPosition, {camX + halfWidth, -1.2f});
  }
}

TEST_F(ScreenBoundsTest, CornersFollowAScreenSizeChange) {
  eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
  tick();
  eng::renderSystem()->setScreenSize(720, 720);
  tick();
  expectNear(ScreenBounds::topLeftPosition, {-1.2f, 1.2f});
  expectNear(ScreenBounds::bottomRightPosition, {1.2f, -1.2f});
}

// With bars the window is larger than the view; what lies under a bar is not on screen.
TEST_F(ScreenBoundsTest, CornersAreTheViewsInsideBars) {
  eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
  eng::renderSystem()->setScreenSize(1280, 1280);
  camera->viewportRect = {0, 0.125f, 1, 0.75f};  // a 4:3 band across a square window
  tick();
  const float half = 1.2f * 4 / 3;
  expectNear(ScreenBounds::topLeftPosition, {-half, 1.2f});
  expectNear(ScreenBounds::bottomRightPosition, {half, -1.2f});
  camera->viewportRect = {0.125f, 0, 0.75f, 1};  // bars left and right of a 960 x 1280 view
  tick();
  expectNear(ScreenBounds::topLeftPosition, {-1.2f * 960 / 1280, 1.2f});
  expectNear(ScreenBounds::bottomRightPosition, {1.2f * 960 / 1280, -1.2f});
}

TEST_F(ScreenBoundsTest, WithoutAMainCameraTheLastCornersStand) {
  eng::World::createObject("ScreenBounds")->addComponent<ScreenBounds>();
  tick();
  const Vec3 before = ScreenBounds::bottomRightPosition;
  camObject->setActive(false);
  tick();
  EXPECT_EQ(ScreenBounds::bottomRightPosition, before);
}

}  // namespace
}  // namespace starlane
