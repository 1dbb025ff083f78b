// What follows the screen: the sky refitting to the view on every size
// change, the camera held to its aspect with bars, and the pixelizer's size.

#include "effects/camera_rendering_options_script.h"
#include "effects/simple_pixelizer.h"
#include "effects/sky_bg.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <cmath>

namespace starlane {
namespace {

// Runs the components that depend on the camera in a live world and reads back what they wrote to
// the camera, the sprite or their own fields. The fixture empties the scene and gives each test
// one camera, tagged and set at z -2, and the tests attach the component they check. A test
// changes the screen or a field first and ticks next, because the components react during the
// frame. The size table of the pixelizer is the exception: it calls the sizing method directly and
// needs no frame.
class ViewFittingTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    camObject = eng::World::createObject("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform().setPosition({0, 0, -2});
    camera = camObject->addComponent<eng::Camera>();
  }
  void screen(int w, int h) { eng::renderSystem()->setScreenSize(w, h); }

  eng::SceneObject* camObject = nullptr;
  eng::Camera* camera = nullptr;
};

// The camera's half-height is 1.2 here, so the view is 2.4 high and 2.4 * w / h wide. At 1280x720
// that is about 4.27 wide, with the left edge at about -2.13.
TEST_F(ViewFittingTest, TheSkyFillsTheViewAfterEveryResize) {
  // Another camera drawn first, with another view, is not the one the sky fills.
  auto* other = eng::World::createObject("GUICamera")->addComponent<eng::Camera>();
  other->depth = -1;
  // A sky fitted to this camera would come out 6 high instead of 2.4, so the height check also
  // shows which camera was picked.
  other->orthographicSize = 3;
  eng::SceneObject* sky = eng::World::createObject("BackgroundPlane", camObject);
  sky->transform().setLocalPosition({0, 0, 4.8f});
  auto* sprite = sky->addComponent<eng::SpriteRenderer>();
  sprite->sprite = eng::SpriteRef::named("sky_1");
  auto* fit = sky->addComponent<SkyBG>();
  // The shapes go from wide to wider, then to narrow and upright. A scale left over from the step
  // before fails the width check.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2520, 1080}, std::pair{1024, 768}, std::pair{800, 1280}}) {
    screen(w, h);
    tick();
    const eng::Bounds b = sprite->bounds();
    EXPECT_NEAR(b.size().x, 2.4f * static_cast<float>(w) / static_cast<float>(h), 1e-4f) << w << "x" << h;
    EXPECT_NEAR(b.size().y, 2.4f, 1e-4f);
    EXPECT_EQ(fit->m_Camera.get(), camera);
    EXPECT_NEAR(fit->LeftMostOfScreen.x, -1.2f * static_cast<float>(w) / static_cast<float>(h), 1e-4f);
  }
  // The screen keeps its last size here. Only the half-height changes, so the sky must grow to 2 *
  // 2 = 4 without a resize to prompt it.
  camera->orthographicSize = 2;
  tick();
  EXPECT_NEAR(sprite->bounds().size().y, 4, 1e-4f) << "a zoom refits too";
}

TEST_F(ViewFittingTest, ASkySpriteOfNoSizeIsLeftAlone) {
  eng::SceneObject* sky = eng::World::createObject("BackgroundPlane", camObject);
  auto* sprite = sky->addComponent<eng::SpriteRenderer>();
  const eng::SpriteRef image = eng::SpriteRef::named("sky_1");
  // The rectangle is 0 wide and 240 high. A fit that divides by the sprite's width would give an
  // infinite or undefined scale, so the scale must stay at 1.
  sprite->sprite = eng::Sprite::create(*image, {0, 0, 0, 240});
  sky->addComponent<SkyBG>();
  tick(2);
  const eng::Vec3 s = sky->transform().localScale();
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  EXPECT_EQ(s, (eng::Vec3{1, 1, 1}));
}

// The held aspect is 1.6. 1920x1080 is about 1.778, so the view keeps 1.6 / 1.778 = 0.9 of the
// width with a bar of 0.05 on each side. 1024x768 is about 1.333, so it keeps 1.333 / 1.6 = 5/6 of
// the height with bars of 1/12 above and below.
TEST_F(ViewFittingTest, TheAspectIsKeptWithBarsNeverByStretching) {
  struct Case {
    int w, h;
    eng::Rect viewport;
  };
  auto* options = camObject->addComponent<CameraRenderingOptionsScript>();
  for (const Case c : {Case{1280, 800, {0, 0, 1, 1}}, Case{1920, 1080, {0.05f, 0, 0.9f, 1}},
                       Case{2560, 1080, {0.1625f, 0, 0.675f, 1}}, Case{1024, 768, {0, 1.0f / 12, 1, 5.0f / 6}}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    screen(c.w, c.h);
    tick();
    EXPECT_NEAR(camera->viewportRect.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(camera->viewportRect.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(camera->viewportRect.w, c.viewport.w, 1e-4f);
    EXPECT_NEAR(camera->viewportRect.h, c.viewport.h, 1e-4f);
    // Not stretched: the view has the aspect of the pixels it is drawn into.
    EXPECT_NEAR(camera->aspect(), 1.6f, 1e-3f);
    // The tolerance is wider than for the aspect itself, because a viewport measured in pixels
    // need not come out at exactly 1.6.
    EXPECT_NEAR(static_cast<float>(camera->pixelWidth()) / static_cast<float>(camera->pixelHeight()), 1.6f, 0.01f);
    EXPECT_EQ(camera->orthographicSize, 1.2f) << "pixel-perfect stays off";
    EXPECT_EQ(options->previousScreenHeight, static_cast<float>(c.h));
  }
}

TEST_F(ViewFittingTest, PixelPerfectGivesAHundredPixelsPerUnitAfterAResize) {
  auto* options = camObject->addComponent<CameraRenderingOptionsScript>();
  // With the aspect hold off, 1280x720 must keep the full viewport although it is not 1.6, so the
  // two options are checked apart.
  options->setCameraAspect = false;
  options->setPixelPerfect = true;
  screen(1280, 720);
  tick();
  // The orthographic size is half the view's height: 720 pixels at 100 per unit are 7.2 units, and
  // half of that is 3.6. The later height of 1000 gives 5 in the same way.
  EXPECT_NEAR(camera->orthographicSize, 3.6f, 1e-5f);
  EXPECT_EQ(camera->viewportRect, (eng::Rect{0, 0, 1, 1}));
  screen(1280, 1000);
  tick();
  EXPECT_NEAR(camera->orthographicSize, 5, 1e-5f);
}

TEST_F(ViewFittingTest, PixelizerSizes) {
  struct Case {
    int pixelize;
    bool fixed;
    int fixedW, fixedH;
    SimplePixelizer::Size source, expected;
  };
  // Dividing by 3 cuts 426.67 down to 426. A divisor that is zero, negative or larger than the
  // image gives the source size back, and so does a fixed size with a zero side. A valid fixed
  // size ignores the divisor.
  const Case cases[] = {
      {8, false, 480, 640, {1280, 720}, {160, 90}},
      {3, false, 480, 640, {1280, 720}, {426, 240}},
      {0, false, 480, 640, {1280, 720}, {1280, 720}},    // would divide by zero
      {-2, false, 480, 640, {1280, 720}, {1280, 720}},
      {2000, false, 480, 640, {1280, 720}, {1280, 720}},  // would leave no image
      {8, true, 480, 640, {1280, 720}, {480, 640}},
      {8, true, 0, 640, {1280, 720}, {1280, 720}},
  };
  for (const Case& c : cases) {
    SimplePixelizer p;
    p.pixelize = c.pixelize;
    p.useFixedResolution = c.fixed;
    p.fixedWidth = c.fixedW;
    p.fixedHeight = c.fixedH;
    EXPECT_EQ(p.targetSize(c.source), c.expected) << c.pixelize << (c.fixed ? " fixed" : "");
  }
}

TEST_F(ViewFittingTest, PixelizerSwitchesOffWithoutImageEffects) {
  auto* p = camObject->addComponent<SimplePixelizer>();
  tick();
  // Compared with the support query and not with a constant, so the test holds whether or not
  // image effects are available where it runs.
  EXPECT_EQ(p->enabled(), SimplePixelizer::supportsImageEffects());
}

}  // namespace
}  // namespace starlane
