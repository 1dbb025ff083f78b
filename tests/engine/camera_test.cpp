// Camera conversions on a 1280 x 720 screen, viewport clipping, culling masks and clip planes.

#include "engine/render/screen.h"
#include "render_fixture.h"
#include "support/expect_near.h"

namespace eng::test {
namespace {

// Half the world width seen by a camera of half-height 1.2 on a 16:9 screen. It only fits
// expectations for that size with a view that fills the 1280 x 720 screen; other sizes or rects
// need their own numbers.
constexpr float kHalfWidth = 1.2f * 1280.0f / 720.0f;  // 2.1333

class CameraTest : public RenderTest {};

TEST_F(CameraTest, ScreenCornersToWorldOnA720pScreen) {
  Camera* cam = addCamera({0, 0, -10}, 1.2f);
  // Rows are checked in both directions, so each pair must be exact inverses. The screen origin is
  // bottom-left with y up, and screen.z is the distance in front of the camera: from z -10, depth
  // 10 gives world z 0 and depth 1 gives -9.
  struct Case {
    Vec3 camPos;
    Vec3 screen;
    Vec3 world;
  } cases[] = {
      {{0, 0, -10}, {0, 720, 10}, {-kHalfWidth, 1.2f, 0}},
      {{0, 0, -10}, {1280, 0, 10}, {kHalfWidth, -1.2f, 0}},
      {{0, 0, -10}, {640, 360, 0}, {0, 0, -10}},  // depth 0 lies on the camera's plane
      {{0, 0, -10}, {1280, 720, 1}, {kHalfWidth, 1.2f, -9}},
      {{5, 1, -10}, {0, 720, 10}, {5 - kHalfWidth, 2.2f, 0}},
      {{5, 1, -10}, {320, 180, 10}, {5 - kHalfWidth / 2, 0.4f, 0}},
  };
  for (const Case& c : cases) {
    cam->transform().setPosition(c.camPos);
    SCOPED_TRACE(::testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
    expectNear(cam->screenToWorldPoint(c.screen), c.world);
    // The tolerance is wider here because the result is in pixels: 720 pixels cover 2.4 units, so
    // a rounding error in the world point grows 300 times.
    expectNear(cam->worldToScreenPoint(c.world), c.screen, 1e-2f);
  }
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-6f);
}

TEST_F(CameraTest, WorldToViewportRunsZeroToOneAcrossTheView) {
  Camera* cam = addCamera({3, 0, -10}, 1.2f);
  // Only x and y are normalized; z stays the distance from the camera in world units, so a point
  // at z 2 reads 2 - (-10) = 12.
  expectNear(cam->worldToViewportPoint({3, 0, 0}), {0.5f, 0.5f, 10});
  expectNear(cam->worldToViewportPoint({3 - kHalfWidth, -1.2f, 0}), {0, 0, 10});
  expectNear(cam->worldToViewportPoint({3 + kHalfWidth, 1.2f, 2}), {1, 1, 12});
  // An enemy left behind reads outside [0, 1].
  EXPECT_LT(cam->worldToViewportPoint({0, 0, 0}).x, 0);
}

TEST_F(CameraTest, ViewportLargerThanTheScreenIsClippedToIt) {
  Camera* cam = addCamera();
  // A 14:10 fit on a 16:9 screen asks for x = (1 - a) / 2, width a; the screen clips it.
  const float a = (1280.0f / 720.0f) / (14.0f / 10.0f);
  // Here a is about 1.27 and x about -0.135, so the requested rect runs from pixel -173 to 1453
  // before it is cut to 0..1280.
  cam->viewportRect = {(1 - a) / 2, 0, a, 1};
  Rect px = cam->pixelRect();
  EXPECT_FLOAT_EQ(px.x, 0);
  EXPECT_FLOAT_EQ(px.w, 1280);
  expectNear(cam->screenToWorldPoint({0, 720, 10}), {-kHalfWidth, 1.2f, 0});

  // The left half of the screen: half as wide, so the same height shows half the width.
  cam->viewportRect = {0, 0, 0.5f, 1};
  EXPECT_NEAR(cam->aspect(), 640.0f / 720.0f, 1e-6f);
  // Pixel x still counts from the left of the screen, so 640 is the right edge of this half-width
  // view: 1.2 * 640 / 720 = 1.0667.
  expectNear(cam->screenToWorldPoint({640, 720, 10}), {1.2f * 640 / 720, 1.2f, 0});
}

TEST_F(CameraTest, AspectCanBeForced) {
  Camera* cam = addCamera();
  cam->setAspect(1.6f);
  // The forced aspect replaces the one taken from the pixels and changes only the width: 1.2 * 1.6
  // = 1.92, while the half-height stays 1.2.
  expectNear(cam->screenToWorldPoint({1280, 720, 10}), {1.92f, 1.2f, 0});
  cam->resetAspect();
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenRayHitsThePlayPlaneWhereTheWorldPointIs) {
  Camera* cam = addCamera({1, 2, -10});
  Ray ray = cam->screenPointToRay({100, 600, 0});
  Plane plane({0, 0, -1}, {0, 0, 0});
  float enter = 0;
  ASSERT_TRUE(plane.raycast(ray, enter));
  // The ray starts on the near plane, so the distance to z 0 is shorter than 10 by nearClipPlane.
  // The depth given to screenToWorldPoint below counts from the camera itself, which is why it is
  // the full 10.
  EXPECT_NEAR(enter, 10 - cam->nearClipPlane, 1e-4f);
  expectNear(ray.getPoint(enter), cam->screenToWorldPoint({100, 600, 10}));
  // A plane behind the camera is not hit.
  Plane behind({0, 0, -1}, {0, 0, -20});
  EXPECT_FALSE(behind.raycast(ray, enter));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* gui = addCamera({0, 0, -10}, 1.2f, "Untagged", "GUICamera");
  gui->depth = 5;
  Camera* main = addCamera({0, 0, -10}, 1.2f, "MainCamera");
  main->depth = -1;
  EXPECT_EQ(Camera::main(), main);
  ASSERT_EQ(Camera::allCamerasCount(), 2);
  // The lower depth comes first, although this camera was added second.
  EXPECT_EQ(Camera::allCameras()[0], main);  // by depth
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  // The component is enabled again first, so that the inactive object alone accounts for the null
  // result.
  main->setEnabled(true);
  main->object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingMaskAndClipRangeDecideWhatTheCameraSees) {
  Camera* cam = addCamera({0, 0, -10});
  // The second vector is a half-size. At x 2.2 the box starts at 2.1, inside the edge at 2.1333;
  // at x 2.3 it starts at 2.2, outside.
  const Bounds box{{0, 0, 0}, {0.1f, 0.1f, 0}};
  // Bit n of the mask admits layer n: -1 admits all 32 layers and ~(1 << 9) all but layer 9. A box
  // is seen only if its layer is admitted and it also lies within the view and the clip range.
  struct Case {
    int mask;
    int layer;
    float farClip;
    Vec3 at;
    bool seen;
  } cases[] = {
      {-1, 0, 1000, {0, 0, 0}, true},
      {-1, 31, 1000, {0, 0, 0}, true},
      {1 << 9, 9, 1000, {0, 0, 0}, true},
      {1 << 9, 8, 1000, {0, 0, 0}, false},
      {~(1 << 9), 9, 1000, {0, 0, 0}, false},
      {0, 0, 1000, {0, 0, 0}, false},
      {-1, 0, 5, {0, 0, 0}, false},         // 10 in front, past the far plane
      {-1, 0, 11, {0, 0, 0}, true},
      {-1, 0, 1000, {0, 0, -20}, false},    // behind the camera
      {-1, 0, 1000, {2.2f, 0, 0}, true},    // straddles the right edge
      {-1, 0, 1000, {2.3f, 0, 0}, false},   // just beyond it
      {-1, 0, 1000, {0, -1.35f, 0}, false}, // below the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " layer " << c.layer << " far " << c.farClip
                                      << " x " << c.at.x << " y " << c.at.y << " z " << c.at.z);
    cam->cullingMask = c.mask;
    cam->farClipPlane = c.farClip;
    Bounds b = box;
    b.center = c.at;
    EXPECT_EQ(cam->sees(b, c.layer), c.seen);
  }
}

TEST_F(CameraTest, ScreenReportsTheSizeAndCountsChanges) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  // Read before the calls below: setting the same size again must leave it alone, and a real
  // change must add exactly one.
  const auto serial = Screen::sizeSerial();
  render->setScreenSize(1280, 720);
  EXPECT_EQ(Screen::sizeSerial(), serial);
  render->setScreenSize(1024, 768);
  EXPECT_EQ(Screen::sizeSerial(), serial + 1);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1024, 768}));
  Camera* cam = addCamera();
  // A camera added after the resize uses the new 4:3 size, so its half width is 1.2 * 1024 / 768 =
  // 1.6.
  EXPECT_NEAR(cam->screenToWorldPoint({1024, 768, 10}).x, 1.2f * 1024 / 768, 1e-5f);
  // Headless runs only record a fullscreen request.
  Screen::setFullscreen(true);
  EXPECT_TRUE(Screen::fullscreen());
}

}  // namespace
}  // namespace eng::test
