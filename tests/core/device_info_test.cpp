// Device questions through DeviceInfo: the desktop's answers, and a fake's.

#include "core/desktop_device_info.h"

#include "engine/render/render_system.h"
#include "support/engine_fixture.h"
#include "support/fake_device_info.h"

namespace starlane::test {
namespace {

// Checks which DeviceInfo answers through current(), how the desktop derives its screen width from
// the window, and how the tablet and TV answers follow from the width in inches and the model
// name.
class DeviceInfoTest : public eng::test::EngineTest {};

TEST_F(DeviceInfoTest, TheDesktopAnswersUnlessAnotherIsInstalled) {
  EXPECT_NE(dynamic_cast<DesktopDeviceInfo*>(&DeviceInfo::current()), nullptr);
  {
    // Constructing the fake installs it and leaving this block removes it again, so its scope
    // decides who answers.
    FakeDeviceInfo fake;
    EXPECT_EQ(&DeviceInfo::current(), &fake);
  }
  EXPECT_NE(dynamic_cast<DesktopDeviceInfo*>(&DeviceInfo::current()), nullptr);
  EXPECT_EQ(DeviceInfo::current().applicationIdentifier(), "org.starlane.Starlane");
  EXPECT_FALSE(DeviceInfo::current().deviceModel().empty());
}

TEST_F(DeviceInfoTest, TheDesktopScreenIsTheWindowAtTheDisplaysDensity) {
  emptyScene();
  eng::installRender(engine()).setScreenSize(1280, 720);
  const DeviceInfo& desktop = DeviceInfo::current();
  EXPECT_FLOAT_EQ(desktop.screenWidthInches(), 1280.0f / eng::Screen::dpi());
  EXPECT_TRUE(desktop.isTablet());
}

TEST_F(DeviceInfoTest, TabletAndTvFromTheAnswers) {
  struct Case {
    const char* model;
    float inches;
    bool tablet, tv;
  };
  // A width of 2.8 inches is no tablet and 5.0 is, so the limit lies between them. The TV answer
  // comes from the model alone: the AFTBAMR311 row has width 0.
  const Case cases[] = {
      {"Pixel 7", 2.8f, false, false}, {"SM-T510", 5.0f, true, false}, {"AFTBAMR311", 0, false, true},
      {"Desktop", 13.3f, true, false}, {"aftb", 1, false, false},  // the model test is exact
  };
  FakeDeviceInfo fake;
  for (const Case& c : cases) {
    fake.model = c.model;
    fake.widthInches = c.inches;
    EXPECT_EQ(DeviceInfo::current().isTablet(), c.tablet) << c.model;
    EXPECT_EQ(DeviceInfo::current().isTV(), c.tv) << c.model;
  }
}

}  // namespace
}  // namespace starlane::test
