// Comfort settings: stored in the save, read back after a restart, and what they soften.

#include "engine/core/accessibility.h"
#include "engine/core/prefs.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace eng {
namespace {

class AccessibilityTest : public test::EngineTest {};

// The first colour given to flashColor is the flash, the second the look it interrupts. With
// nothing reduced, each helper hands its flash value back unchanged.
TEST_F(AccessibilityTest, DefaultsShowEverythingAsDesigned) {
  EXPECT_FALSE(Accessibility::reduceFlashing());
  EXPECT_EQ(Accessibility::hudTextScale(), 1.0f);
  EXPECT_EQ(Accessibility::flashColor(Color(1, 0, 0), Color(1, 1, 1)), Color(1, 0, 0));
  EXPECT_EQ(Accessibility::flashAlpha(0.8f), 0.8f);
  EXPECT_TRUE(Accessibility::blinkMayHide());
  EXPECT_EQ(Accessibility::flashInterval(0.1f), 0.1f);
}

// The raw read at the end pins the stored form too: the switch is kept as the integer 1 under its
// key.
TEST_F(AccessibilityTest, BothSettingsSurviveARestart) {
  Accessibility::setReduceFlashing(true);
  Accessibility::setHudTextScale(1.5f);
  restart();
  EXPECT_TRUE(Accessibility::reduceFlashing());
  EXPECT_EQ(Accessibility::hudTextScale(), 1.5f);
  EXPECT_EQ(engine().prefs().getInt(Accessibility::kReduceFlashingKey), 1);
}

TEST_F(AccessibilityTest, ReducedFlashingSoftensFlashesTintsAndBlinks) {
  Accessibility::setReduceFlashing(true);
  // The flash is mixed into the normal colour by kSoftenedFlash. Red is 1 in both and stays 1;
  // green goes from 1 towards 0 by that share, which leaves 1 - kSoftenedFlash.
  const Color c = Accessibility::flashColor(Color(1, 0, 0), Color(1, 1, 1));
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(c.g, 1 - Accessibility::kSoftenedFlash, 1e-6);
  EXPECT_NEAR(Accessibility::flashAlpha(1.0f), Accessibility::kSoftenedFlash, 1e-6);
  EXPECT_FALSE(Accessibility::blinkMayHide());
  // Short intervals are stretched to a third of a second, so 0.1 becomes 0.333, while 0.5 is
  // already slow enough and passes through.
  EXPECT_NEAR(Accessibility::flashInterval(0.1f), 1.0f / 3, 1e-6);
  EXPECT_EQ(Accessibility::flashInterval(0.5f), 0.5f);
}

TEST_F(AccessibilityTest, HudTextScaleStaysInItsRange) {
  struct Case {
    float stored;
    float read;
  };
  // The range runs from 1 to 2. NaN needs its own row because comparisons with it are false, so a
  // plain clamp would let it through.
  const Case cases[] = {{0.2f, 1.0f}, {1.25f, 1.25f}, {9.0f, 2.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const Case& k : cases) {
    // Written straight into the save, as a hand-edited file would hold it.
    engine().prefs().setFloat(Accessibility::kHudTextScaleKey, k.stored);
    EXPECT_EQ(Accessibility::hudTextScale(), k.read) << k.stored;
    // The setter must limit the value before storing it, not leave that to the reader: 9 goes into
    // the save as 2.
    Accessibility::setHudTextScale(k.stored);
    EXPECT_EQ(engine().prefs().getFloat(Accessibility::kHudTextScaleKey), k.read) << k.stored;
  }
}

// The settings are read once and kept until the save changes; every way it can
// change must reach the next read.
TEST_F(AccessibilityTest, EveryChangeOfTheSaveReachesTheNextRead) {
  struct Case {
    const char* what;
    std::function<void()> change;
    float scale;
    bool reduced;
  };
  // Deleting one key resets only the text scale, so reduced flashing stays on. The last two cases
  // lose both settings.
  const Case cases[] = {
      {"set", [&] { engine().prefs().setFloat(Accessibility::kHudTextScaleKey, 1.75f); }, 1.75f, true},
      {"key deleted", [&] { engine().prefs().deleteKey(Accessibility::kHudTextScaleKey); }, 1.0f, true},
      {"all deleted", [&] { engine().prefs().deleteAll(); }, 1.0f, false},
      {"another save", [&] {
         std::filesystem::remove(prefsPath());
         restart();
       },
       1.0f, false},
  };
  for (const Case& k : cases) {
    Accessibility::setHudTextScale(1.5f);
    Accessibility::setReduceFlashing(true);
    engine().prefs().flush();
    // This read is what makes the case meaningful: without it nothing would be kept yet, and the
    // read after the change would be fresh anyway.
    ASSERT_EQ(Accessibility::hudTextScale(), 1.5f) << k.what;  // read, and kept
    k.change();
    EXPECT_EQ(Accessibility::hudTextScale(), k.scale) << k.what;
    EXPECT_EQ(Accessibility::reduceFlashing(), k.reduced) << k.what;
  }
}

}  // namespace
}  // namespace eng
