// Util: the time text, the tablet test and the viewport fitting with bars.

#include "ui/util.h"

#include "engine/render/render_system.h"
#include "support/fake_device_info.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace starlane::test {
namespace {

// Feeds tables of inputs to the static helpers and, with a scene, checks the parts that depend on
// the screen, the installed device information, the input and the object tree. The time text and
// the viewport are pure calculations and need no fixture. The touch flag is static and outlives a
// test, so the test that uses it sets it first.
TEST(UtilTimeText, FloorsToWholeSecondsAndShowsHoursFromOneHour) {
  // 3599.5 shows why the value is floored: rounding would already give an hour. 36061 is 10 * 3600
  // + 61, hence 10:01:01. Negative and NaN inputs both read as zero.
  const std::pair<float, const char*> cases[] = {
      {0, "00:00"}, {59.99f, "00:59"}, {61, "01:01"}, {3599.5f, "59:59"},
      {3600, "01:00:00"}, {36061, "10:01:01"}, {-5, "00:00"}, {NAN, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Util::GetTimeTextFromSeconds(seconds), text) << seconds;
}

TEST(UtilViewport, ShowsFourThirdsToTwentyOneNinthsWholeAndBarsBeyond) {
  struct Case {
    int w, h;
    eng::Rect rect;
  };
  // Bars share the spare room equally. 800 wide at 4:3 is 600 high, 0.75 of the screen, with 0.125
  // above and below; 1080 high at 21:9 is 2520 wide, 0.7 of 3600, with 0.15 on each side.
  const Case cases[] = {
      {1280, 720, {0, 0, 1, 1}},          // 16:9
      {1024, 768, {0, 0, 1, 1}},          // 4:3
      {2520, 1080, {0, 0, 1, 1}},         // 21:9
      {800, 800, {0, 0.125f, 1, 0.75f}},  // square: letterbox to 4:3
      {3600, 1080, {0.15f, 0, 0.7f, 1}},  // 10:3: pillarbox to 21:9
  };
  for (const Case& c : cases) {
    const eng::Rect r = Util::fittedViewport(1.4f, c.w, c.h);
    EXPECT_NEAR(r.x, c.rect.x, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.rect.y, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(r.w, c.rect.w, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(r.h, c.rect.h, 1e-4) << c.w << "x" << c.h;
  }
  // A portrait list may be as narrow as it asks.
  EXPECT_EQ(Util::fittedViewport(10.0f / 14, 720, 1008), (eng::Rect{0, 0, 1, 1}));
}

class UtilScreenTest : public UiTest {};

TEST_F(UtilScreenTest, TabletNeedsFiveInchesAndAKnownDensity) {
  eng::RenderSystem* rs = eng::Engine::current().system<eng::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  // At 96 dpi the 1280x720 screen is 7.5 inches on its short side; at 300 dpi even the long side
  // is under five. A density of 0 must be ruled out separately, because dividing by it gives
  // infinity, which passes a size test.
  const std::pair<float, bool> cases[] = {{96, true}, {300, false}, {0, false}, {-1, false}};
  for (const auto& [dpi, tablet] : cases) {
    rs->setDpi(dpi);
    EXPECT_EQ(Util::IsTablet(), tablet) << dpi;
  }
}

// A port answers the device questions with its own DeviceInfo; Util asks it.
TEST_F(UtilScreenTest, TheDeviceQuestionsGoToTheInstalledDeviceInfo) {
  struct Case {
    const char* model;
    float inches;
    bool tablet, tv;
  };
  const Case cases[] = {{"Pixel 7", 2.7f, false, false}, {"SM-X700", 9.5f, true, false},
                        {"AFTBAMR311", 0, false, true}, {"Desktop", 0, false, false}};
  FakeDeviceInfo device;
  for (const Case& c : cases) {
    device.model = c.model;
    device.widthInches = c.inches;
    EXPECT_EQ(Util::IsTablet(), c.tablet) << c.model;
    EXPECT_EQ(Util::isTV(), c.tv) << c.model;
  }
}

TEST_F(UtilScreenTest, DirectionalInputClearsTheTouchFlagOnlyWithAUtilInTheScene) {
  Util::isTouchDetected = true;
  key("right");
  EXPECT_TRUE(Util::isTouchDetected) << "no Util component: the flag stays";
  eng::World::createObject("Util")->addComponent<Util>();
  for (const char* k : {"left", "right", "up", "down"}) {
    // The previous key has cleared the flag, so without setting it again the later keys would pass
    // without doing anything.
    Util::isTouchDetected = true;
    key(k);
    EXPECT_FALSE(Util::isTouchDetected) << k;
  }
  Util::isTouchDetected = true;
  input().padAxisEvent("leftx", 1);  // the stick pushed right
  tick();
  EXPECT_FALSE(Util::isTouchDetected);
}

TEST_F(UtilScreenTest, FindInChildrenPrefersTheDirectChild) {
  eng::SceneObject* root = eng::World::createObject("Root");
  // This one sits a level down and is created first, so the later check shows that depth decides,
  // not creation order.
  eng::SceneObject* deep = eng::World::createObject("Name", eng::World::createObject("A", root));
  EXPECT_EQ(Util::FindInChildren(root, "Name"), deep);
  eng::SceneObject* direct = eng::World::createObject("Name", root);
  EXPECT_EQ(Util::FindInChildren(root, "Name"), direct);
  EXPECT_EQ(Util::FindInChildren(root, "None"), nullptr);
  EXPECT_EQ(Util::FindInChildren(nullptr, "Name"), nullptr);
}

}  // namespace
}  // namespace starlane::test
