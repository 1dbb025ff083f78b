// On-screen touch controls: which presses drive a stick or button, the stick's axes, the
// button's press/held/release frames, the manager's lookups and the canvas placement.

#include "engine/controls/touch_controls_manager.h"
#include "engine/controls/virtual_button.h"
#include "engine/controls/virtual_stick.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

#include <optional>
#include <string>

namespace eng::test {
namespace {

// Tests start from an empty scene, so the only controls are those they create. They feed raw touch
// or pointer events into the input state, run tick() and then read the control, since events take
// effect on the controls in the next frame.
class ControlsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }
  InputState& input() { return inputSystem()->state(); }
  void touch(int finger, TouchPhase phase, Vec2 at) { input().touchEvent(finger, phase, at); }

  // A 200 x 200 pixel pad at the bottom-left: centre (100, 100), full deflection 100 pixels out.
  VirtualStick* stick(const std::string& name = "Pad") {
    // The world holds the object; the returned pointer is good only until the object is destroyed.
    auto* s = World::createObject(name)->addComponent<VirtualStick>();
    s->zone = {0, 0, 200, 200};
    return s;
  }
  // The default zone spans x 1000 to 1200 and y 0 to 200, clear of the stick's pad, so a press at
  // (1100, 100) reaches the button alone. The object name also serves as the lookup name while
  // buttonName is not set.
  VirtualButton* button(const std::string& name, Rect zone = {1000, 0, 200, 200}) {
    auto* b = World::createObject(name)->addComponent<VirtualButton>();
    b->zone = zone;
    return b;
  }
};

TEST_F(ControlsTest, StickAxesFromWhereThePressBeganAndWhereTheFingerIs) {
  // The axes are the finger's offset from the zone's centre divided by 100 pixels. For the corner,
  // (90, 90) is longer than 100 and is scaled back to length 1, giving 0.7071 each. Past the dead
  // zone the value is not rescaled: 11 pixels read 0.11. A drag is still measured from the centre,
  // not from the press: x 20 gives (20 - 100) / 100 = -0.8.
  struct Case {
    const char* what;
    Vec2 began;
    std::optional<Vec2> movedTo;
    Vec2 want;
  };
  const Case cases[] = {
      {"at the centre", {100, 100}, {}, {0, 0}},
      {"half right", {150, 100}, {}, {0.5f, 0}},
      {"half down", {100, 50}, {}, {0, -0.5f}},
      {"inside the dead zone", {109, 100}, {}, {0, 0}},
      {"just past the dead zone", {111, 100}, {}, {0.11f, 0}},
      {"on the zone's edge", {200, 100}, {}, {1, 0}},
      {"corner: clamped to the circle", {190, 190}, {}, {0.7071f, 0.7071f}},
      {"outside the zone", {300, 100}, {}, {0, 0}},
      {"dragged far out: still driven, clamped", {150, 100}, Vec2{600, 100}, {1, 0}},
      {"dragged back across", {150, 100}, Vec2{20, 100}, {-0.8f, 0}},
  };
  int finger = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualStick* s = stick();
    ++finger;
    touch(finger, TouchPhase::Began, c.began);
    // This frame lets the stick claim the finger while it is inside the zone; the move that
    // follows may then leave it.
    tick();
    if (c.movedTo) {
      touch(finger, TouchPhase::Moved, *c.movedTo);
      tick();
    }
    EXPECT_NEAR(s->horizontal(), c.want.x, 1e-4f);
    EXPECT_NEAR(s->vertical(), c.want.y, 1e-4f);
    touch(finger, TouchPhase::Ended, c.movedTo.value_or(c.began));
    tick();
    EXPECT_EQ(s->position(), Vec2{}) << "a lifted finger leaves the stick centred";
    // The old stick has to be gone before the next row puts another on the same zone, or two would
    // compete for one press.
    World::destroy(&s->object());
    tick();
  }
}

TEST_F(ControlsTest, ATouchThatBeganOutsideNeverDrivesTheStick) {
  VirtualStick* s = stick();
  touch(1, TouchPhase::Began, {400, 100});
  tick();
  // A finger is claimed only by a press that begins in the zone, so sliding in later has no
  // effect, however many frames it stays.
  touch(1, TouchPhase::Moved, {150, 100});
  tick();
  touch(1, TouchPhase::Moved, {180, 180});
  tick();
  EXPECT_FALSE(s->held());
  EXPECT_EQ(s->position(), Vec2{});

  // A second finger landing inside takes it, and the first one sliding about changes nothing.
  touch(2, TouchPhase::Began, {150, 100});
  tick();
  touch(1, TouchPhase::Moved, {100, 10});
  tick();
  // Finger 2 at (150, 100) gives 0.5 and 0. Had finger 1 at (100, 10) been followed instead,
  // vertical would read -0.9.
  EXPECT_NEAR(s->horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(s->vertical(), 0, 1e-4f);
}

TEST_F(ControlsTest, FloatingStickCentresWhereThePressBegan) {
  VirtualStick* s = stick();
  s->floating = true;
  s->radius = 50;
  touch(1, TouchPhase::Began, {40, 160});
  tick();
  EXPECT_EQ(s->position(), Vec2{});
  touch(1, TouchPhase::Moved, {40, 135});
  tick();
  // The finger moved 25 pixels down with a radius of 50, hence -0.5. The centre stays at the press
  // point and does not trail the finger.
  EXPECT_NEAR(s->vertical(), -0.5f, 1e-4f);
  EXPECT_EQ(s->centre(), (Vec2{40, 160}));
}

TEST_F(ControlsTest, ViewportZoneFollowsTheScreenSize) {
  VirtualStick* s = stick();
  // The zone is now in fractions of the screen: 0.5 * 1280 makes it 640 pixels wide. The radius
  // remains in pixels, so a press 100 pixels right of the centre is full deflection.
  s->viewportZone = true;
  s->zone = {0, 0, 0.5f, 1};  // the left half of the default 1280 x 720 screen
  s->radius = 100;
  touch(1, TouchPhase::Began, {420, 360});  // its centre is (320, 360)
  tick();
  EXPECT_NEAR(s->horizontal(), 1, 1e-4f);
  touch(2, TouchPhase::Began, {700, 360});
  tick();
  EXPECT_NEAR(s->horizontal(), 1, 1e-4f) << "the right half is not the stick's";
}

TEST_F(ControlsTest, ButtonPressHeldAndReleaseAcrossFrames) {
  VirtualButton* b = button("Fire1");
  // One row is one frame, with its event delivered before the tick. Pressed and released are each
  // true for a single frame; held starts in the same frame as pressed and is already false in the
  // one that reports released.
  struct Frame {
    std::optional<TouchPhase> event;
    Vec2 at;
    bool pressed, held, released;
  };
  const Frame frames[] = {
      {{}, {}, false, false, false},
      {TouchPhase::Began, {1100, 100}, true, true, false},
      {{}, {}, false, true, false},
      {TouchPhase::Moved, {700, 400}, false, true, false},  // slid off: still its finger
      {TouchPhase::Ended, {700, 400}, false, false, true},
      {{}, {}, false, false, false},
      {TouchPhase::Began, {300, 100}, false, false, false},  // another finger, elsewhere
      {TouchPhase::Moved, {1100, 100}, false, false, false},
  };
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(i++));
    if (f.event) touch(f.event == TouchPhase::Began && f.at.x < 1000 ? 2 : 1, *f.event, f.at);
    tick();
    EXPECT_EQ(b->isPressed(), f.pressed);
    EXPECT_EQ(b->isHeld(), f.held);
    EXPECT_EQ(b->isReleased(), f.released);
  }
}

TEST_F(ControlsTest, ATapBetweenTwoFramesStillPressesAndReleases) {
  VirtualButton* b = button("Fire1");
  touch(1, TouchPhase::Began, {1100, 100});
  touch(1, TouchPhase::Ended, {1100, 100});
  // Both events are waiting when this frame runs. The press is reported now and the release in the
  // next frame, so a tap shorter than a frame is not lost.
  tick();
  EXPECT_TRUE(b->isPressed());
  tick();
  EXPECT_TRUE(b->isReleased());
  EXPECT_FALSE(b->isHeld());
}

TEST_F(ControlsTest, TheMouseDrivesAControlWhileNoFingerIsDown) {
  VirtualButton* b = button("Fire1");
  VirtualStick* s = stick();
  // The arguments are the position, the mouse button and whether it is down. The press lies in the
  // button's zone only, so the stick stays free.
  input().pointerEvent({1100, 100}, 0, true);
  tick();
  EXPECT_TRUE(b->isPressed());
  EXPECT_FALSE(s->held());
  input().pointerEvent({1100, 100}, 0, false);
  tick();
  EXPECT_TRUE(b->isReleased());

  input().pointerEvent({100, 150}, 0, true);
  tick();
  // Without a button argument the event only moves the pointer, so the drag goes on. From the
  // centre (100, 100) the pointer is now 50 pixels left and 50 up.
  input().pointerEvent({50, 150});
  tick();
  EXPECT_NEAR(s->horizontal(), -0.5f, 1e-4f);
  EXPECT_NEAR(s->vertical(), 0.5f, 1e-4f);
  EXPECT_FALSE(b->isHeld());
}

TEST_F(ControlsTest, StickAndButtonTakeTheirOwnFingers) {
  VirtualStick* s = stick();
  VirtualButton* fire = button("Fire1");
  touch(1, TouchPhase::Began, {150, 100});
  tick();
  touch(2, TouchPhase::Began, {1100, 100});
  // Both fingers have an event in the same frame, and each control must follow its own: the move
  // to 100 pixels above the centre gives vertical 1, while the new press goes to the button.
  touch(1, TouchPhase::Moved, {100, 200});
  tick();
  EXPECT_TRUE(fire->isPressed());
  EXPECT_NEAR(s->vertical(), 1, 1e-4f);
  touch(1, TouchPhase::Ended, {100, 200});
  tick();
  EXPECT_FALSE(s->held());
  EXPECT_TRUE(fire->isHeld());
}

TEST_F(ControlsTest, DisablingAHeldStickCentresIt) {
  VirtualStick* s = stick();
  touch(1, TouchPhase::Began, {200, 100});
  tick();
  ASSERT_NEAR(s->horizontal(), 1, 1e-4f);
  s->setEnabled(false);
  // Read without a tick in between: disabling centres the stick at once.
  EXPECT_EQ(s->position(), Vec2{});
  s->setEnabled(true);
  // Finger 1 is still down, as no Ended event was sent, but the re-enabled stick needs a new press
  // to be driven.
  tick();
  EXPECT_FALSE(s->held()) << "the old finger is not taken back";
}

TEST_F(ControlsTest, ManagerIsThereOnlyWhileEnabledAndReadsTheControls) {
  EXPECT_EQ(TouchControlsManager::instance(), nullptr);
  auto* m = World::createObject("TouchControls")->addComponent<TouchControlsManager>();
  // The manager is available as soon as the component is added, before any frame has run.
  EXPECT_EQ(TouchControlsManager::instance(), m);
  EXPECT_EQ(m->axis("Horizontal"), 0) << "no stick yet";

  VirtualStick* s = stick();
  VirtualButton* fire = button("Fire1");
  // Once set, buttonName replaces the object name in lookups, so "Fire1" no longer finds this
  // button. Fire2 has none set and is found by its object name.
  fire->buttonName = "Fire";
  button("Fire2", {1000, 300, 200, 200});
  touch(1, TouchPhase::Began, {150, 50});
  touch(2, TouchPhase::Began, {1100, 100});
  tick();
  EXPECT_EQ(m->moveStick(), s);
  EXPECT_NEAR(m->axis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(m->axis("Vertical"), -0.5f, 1e-4f);
  EXPECT_EQ(m->button("Fire"), fire) << "by buttonName";
  EXPECT_EQ(m->button("Fire1"), nullptr);
  EXPECT_NE(m->button("Fire2"), nullptr) << "by object name";
  EXPECT_TRUE(m->buttonPressed("Fire"));
  EXPECT_FALSE(m->buttonHeld("Fire2"));
  // A name that matches no button reads as not held.
  EXPECT_FALSE(m->buttonHeld("Nothing"));

  // Capturing starts here, so the message can only come from the lookup below: an axis the manager
  // does not know reads 0 and is logged.
  LogCapture log;
  EXPECT_EQ(m->axis("Mouse X"), 0);
  EXPECT_TRUE(log.contains("Mouse X"));

  m->setEnabled(false);
  EXPECT_EQ(TouchControlsManager::instance(), nullptr);
}

TEST_F(ControlsTest, ASecondManagerStaysIdle) {
  auto* first = World::createObject("A")->addComponent<TouchControlsManager>();
  // Started after the first manager is in place, so the message belongs to the second one, which
  // leaves the first as the instance.
  LogCapture log;
  World::createObject("B")->addComponent<TouchControlsManager>();
  EXPECT_EQ(TouchControlsManager::instance(), first);
  EXPECT_TRUE(log.contains("already has the controls"));
}

TEST_F(ControlsTest, StickSitsOnTheCanvasCameraAndItsKnobFollowsTheFinger) {
  SceneObject* cam = World::createObject("GUICamera");
  // Set off from the origin in x so that the checks show the stick is placed relative to the
  // camera.
  cam->transform().setPosition({100, 0, -10});
  cam->addComponent<Camera>();  // orthographicSize 1.2: 2.4 units over 720 pixels
  VirtualStick* s = stick();
  // The knob is made a child of the stick, and its position is compared with the stick's own
  // below.
  SceneObject* knob = World::createObject("Knob", &s->object());
  s->knob = knob;
  touch(1, TouchPhase::Began, {150, 100});
  tick();
  const Vec3 base = s->transform().position();
  const Vec3 k = knob->transform().position();
  const float unitsPerPixel = 2.4f / 720.0f;
  // The pad's centre at pixel (100, 100) is 540 left of and 260 below the middle of the screen. At
  // 300 pixels per unit that is -1.8 and -0.8667, so the stick sits at x 98.2.
  EXPECT_NEAR(base.x, 100 + (100 - 640) * unitsPerPixel, 1e-3f);
  EXPECT_NEAR(base.y, (100 - 360) * unitsPerPixel, 1e-3f);
  EXPECT_NEAR(base.z, 0, 1e-3f) << "10 in front of the camera";
  // The finger is 50 pixels right of the centre, so the knob is 50 / 300 = 0.1667 units from the
  // base, while the base itself stays put.
  EXPECT_NEAR(k.x - base.x, 50 * unitsPerPixel, 1e-4f);
  EXPECT_NEAR(k.y - base.y, 0, 1e-4f);
}

}  // namespace
}  // namespace eng::test
