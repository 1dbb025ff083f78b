// The keypad toggle: shows and hides the touch controls and keeps the choice.

#include "engine/core/prefs.h"
#include "progress/pref_keys.h"
#include "ui/keypad_toggle_button.h"
#include "ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Checks that the toggle comes up on and shows the canvas even though a 0 is stored and the canvas
// starts hidden, and that switching it off hides the canvas and stores 0.
class KeypadToggleTest : public test::UiTest {};

TEST_F(KeypadToggleTest, StartsShownWhateverWasStoredAndATapHidesTheControlsAndIsKept) {
  eng::Prefs::setInt(pref_keys::kKeypadVisible, 0);
  eng::SceneObject* canvas = eng::World::createObject("TouchControlsCanvas");
  auto* toggle = button<KeypadToggleButton>("KeypadToggle", {0, 0, 0});
  canvas->setActive(false);
  eng::World::createObject("On", &toggle->object());
  eng::World::createObject("Off", &toggle->object());
  tick(2);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(canvas->activeSelf());
  // Each read passes the opposite of the expected value as its default, so a key that was never
  // written fails the check.
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kKeypadVisible, 0), 1);
  toggle->SetIsOn(false);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kKeypadVisible, 1), 0);
}

}  // namespace
}  // namespace starlane
