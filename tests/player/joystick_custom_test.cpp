// The on-screen controls: a floating pad centred where the finger came down,
// fire buttons that report presses, and fingers that stay with the control
// they touched down on.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "player/joystick_custom.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

TEST(JoystickDeadZoneTest, ValuesInsideTheDeadZoneAreZeroAndNormalizedOnesRescale) {
  struct Case {
    float value, dead;
    bool normalize;
    float expected;
  };
  // Normalizing stretches what lies beyond the dead zone back to the full range and keeps the
  // sign: (0.6 - 0.2) / (1 - 0.2) = 0.5. A dead zone of 1 would make that divisor zero, yet a full
  // deflection must still give 1 and anything less 0.
  for (const Case c : {Case{0.6f, 0.2f, true, 0.5f}, Case{-0.6f, 0.2f, true, -0.5f}, Case{0.1f, 0.2f, true, 0},
                       Case{0.6f, 0.2f, false, 0.6f}, Case{1, 0.2f, true, 1}, Case{0.3f, 0, true, 0.3f},
                       Case{0.5f, 1, true, 0}, Case{1, 1, true, 1}}) {
    EXPECT_NEAR(JoystickCustom::ApplyDeadZone(c.value, c.dead, c.normalize), c.expected, 1e-5)
        << c.value << " dead " << c.dead;
  }
}

// Two controls with zones that do not overlap, so each touch position belongs to one of them or to
// neither. The tick in SetUp lets both start before the first touch arrives.
class JoystickCustomTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    pad = control("Pad", {0, 0, 400, 400}, true);
    fire = control("Fire", {900, 0, 200, 200}, true);
    tick();
  }
  JoystickCustom* control(const char* name, eng::Rect zone, bool touchPad) {
    auto* j = eng::World::createObject(name)->addComponent<JoystickCustom>();
    j->touchZone = zone;
    j->touchPad = touchPad;
    return j;
  }
  // Events written here take effect on the controls at the next tick, which is why each test feeds
  // input first and then ticks.
  eng::InputState& in() { return eng::inputSystem()->state(); }

  JoystickCustom* pad = nullptr;
  JoystickCustom* fire = nullptr;
};

TEST_F(JoystickCustomTest, ThePadFloatsWhereTheFingerCameDownAndLetsGoWhenItLifts) {
  // Away from the zone's middle at (200, 200) on purpose: a pad with a fixed centre would read
  // -0.5 here instead of 0.
  in().touchEvent(1, eng::TouchPhase::Began, {100, 100});
  tick();
  EXPECT_EQ(pad->lastFingerId, 1);
  EXPECT_NEAR(pad->position.x, 0, 1e-5);
  in().touchEvent(1, eng::TouchPhase::Moved, {200, 0});
  tick();
  EXPECT_NEAR(pad->position.x, 0.5f, 1e-5) << "100 px of a 400 px zone's half";
  EXPECT_NEAR(pad->position.y, -0.5f, 1e-5);
  // 700 px from where the finger came down is 3.5 times the 200 px of a full deflection, so the
  // value is held at 1.
  in().touchEvent(1, eng::TouchPhase::Moved, {800, 100});
  tick();
  EXPECT_NEAR(pad->position.x, 1, 1e-5) << "clamped, and still driven outside its zone";
  EXPECT_EQ(fire->lastFingerId, -1) << "sliding into another zone does not hand the finger over";
  in().touchEvent(1, eng::TouchPhase::Ended, {800, 100});
  tick();
  EXPECT_EQ(pad->lastFingerId, -1);
  EXPECT_NEAR(pad->position.x, 0, 1e-5);
}

TEST_F(JoystickCustomTest, AFireButtonReportsHeldEveryFrameOrOnceWhenItIsASinglePress) {
  // The same button goes through both modes, so the second round also shows that the first left no
  // press behind.
  for (const bool single : {false, true}) {
    fire->isSinglePressionButton = single;
    in().touchEvent(2, eng::TouchPhase::Began, {1000, 100});
    tick();
    // Asking uses up the report: the second call in the same frame already returns false.
    // IsFingerUp below works the same way, so code that needs the answer twice has to keep it.
    EXPECT_TRUE(fire->IsFingerDown());
    EXPECT_FALSE(fire->IsFingerDown()) << "a new press is reported once";
    int held = 0;
    for (int f = 0; f < 5; ++f) {
      in().touchEvent(2, eng::TouchPhase::Stationary, {1000, 100});
      tick();
      // A held button counts in all 5 frames. A single-press button counts in none, because its
      // press is reported by IsFingerDown alone.
      held += fire->IsFinger() ? 1 : 0;
    }
    EXPECT_EQ(held, single ? 0 : 5) << "single " << single;
    in().touchEvent(2, eng::TouchPhase::Ended, {1000, 100});
    tick();
    EXPECT_TRUE(fire->IsFingerUp());
    EXPECT_FALSE(fire->IsFingerUp());
    run(0.5f);
  }
}

// With no finger on the screen the left mouse button is a finger of its own;
// a real finger's touch is what counts while there is one.
TEST_F(JoystickCustomTest, TheMouseDrivesThePadWhileNoFingerIsDown) {
  in().pointerEvent({100, 100}, 0, true);
  tick();
  EXPECT_EQ(pad->lastFingerId, JoystickCustom::kMouseFinger);
  // Without a button argument the pointer only moves and the button stays down. 100 px over the
  // half width of 200 gives 0.5.
  in().pointerEvent({200, 100});
  tick();
  EXPECT_NEAR(pad->position.x, 0.5f, 1e-5);
  in().pointerEvent({200, 100}, 0, false);
  tick();
  EXPECT_EQ(pad->lastFingerId, -1);
  EXPECT_NEAR(pad->position.x, 0, 1e-5);
  // Mouse and finger come down in the same frame in different zones, so a control that still
  // listened to the mouse would show up as a finger on the fire button.
  in().pointerEvent({1000, 100}, 0, true);
  in().touchEvent(4, eng::TouchPhase::Began, {50, 50});
  tick();
  EXPECT_EQ(pad->lastFingerId, 4) << "the finger, not the mouse";
  EXPECT_EQ(fire->lastFingerId, -1);
  // Both are released before the test ends, so no press is left in the input state.
  in().touchEvent(4, eng::TouchPhase::Ended, {50, 50});
  in().pointerEvent({1000, 100}, 0, false);
  tick(2);
}

// A zone given in fractions of the view follows the window; the reach sets the
// travel of a full deflection, whatever the zone's size.
TEST_F(JoystickCustomTest, AViewZoneFollowsTheWindowAndTheReachScalesTheDeflection) {
  eng::World::createObject("GUICamera")->addComponent<eng::Camera>();
  pad->viewZone = {0, 0, 0.5f, 1};
  // The reach is a fraction of the view's height: at 1280x720 a full deflection takes 72 px, so
  // the 36 px moved below give 0.5. Going by the zone's half width of 320 px would give only about
  // 0.11.
  pad->padReach = 0.1f;
  // The second size is set on the same pad, so the zone has to be worked out again: 640 px wide at
  // first, then 400.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
    eng::renderSystem()->setScreenSize(w, h);
    in().touchEvent(5, eng::TouchPhase::Began, {static_cast<float>(w) * 0.4f, 100});
    tick();
    EXPECT_NEAR(pad->touchZone.w, w * 0.5f, 0.5f) << w << "x" << h;
    EXPECT_EQ(pad->lastFingerId, 5) << w << "x" << h;
    in().touchEvent(5, eng::TouchPhase::Moved, {static_cast<float>(w) * 0.4f + h * 0.05f, 100});
    tick();
    EXPECT_NEAR(pad->position.x, 0.5f, 1e-3) << "half the reach: " << w << "x" << h;
    in().touchEvent(5, eng::TouchPhase::Ended, {0, 0});
    tick();
    // 0.6 of the width lies past the zone's edge at half of it: 768 against 640, then 480 against
    // 400.
    in().touchEvent(6, eng::TouchPhase::Began, {static_cast<float>(w) * 0.6f, 100});
    tick();
    EXPECT_EQ(pad->lastFingerId, -1) << "right of the zone: " << w << "x" << h;
    in().touchEvent(6, eng::TouchPhase::Ended, {0, 0});
    tick();
  }
}

}  // namespace
}  // namespace starlane
