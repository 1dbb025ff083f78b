// Pointer presses on colliders: nearest wins, the camera's layers decide what
// it can press, and down / drag / up / exit reach the right object.

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_picking.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace eng::test {
namespace {

// Appends a word per pointer callback in call order, so a test can compare the whole sequence,
// including calls that should not have come.
class PressLog : public Component {
  STARLANE_COMPONENT(PressLog, Component)
 public:
  std::vector<std::string> calls;
  void onPointerDown() override { calls.push_back("down"); }
  void onPointerDrag() override { calls.push_back("drag"); }
  void onPointerUp() override { calls.push_back("up"); }
  void onPointerExit() override { calls.push_back("exit"); }
};

class PointerPickingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    SceneObject* cam = World::createObject("Main Camera");
    cam->setTag("MainCamera");
    // The camera sits at z -10 and the buttons at z 0 or 1, so of two overlapping buttons the one
    // with the smaller z is nearer.
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 1.2f;
  }
  PressLog* button(const char* name, Vec3 at, int layer = 0) {
    SceneObject* o = World::createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider2D>()->setSize({1, 1});
    return o->addComponent<PressLog>();
  }
  // Pixels from the bottom-left of the 1280x720 screen; the centre is world (0, 0).
  void pointer(Vec2 px, std::optional<bool> down = std::nullopt) {
    // With no value for down this is a plain move; otherwise pointer 0 goes down or up at px. The
    // tick after each event gives the engine a frame to deliver it, so two events never share one
    // frame.
    InputState& s = inputSystem()->state();
    if (down)
      s.pointerEvent(px, 0, *down);
    else
      s.pointerEvent(px);
    tick();
  }
};

using Calls = std::vector<std::string>;

TEST_F(PointerPickingTest, NearestColliderTakesThePressAndKeepsItUntilRelease) {
  PressLog* plane = button("Plane", {0, 0, 1});
  PressLog* front = button("Button", {0, 0, 0});
  pointer({640, 360}, true);
  pointer({650, 360});
  pointer({1200, 700}, false);  // released off the button: the pressed one still hears it
  // The release at (1200, 700) is also the first frame off the button, so exit comes before up.
  EXPECT_EQ(front->calls, (Calls{"down", "drag", "exit", "up"}));
  EXPECT_TRUE(plane->calls.empty());
}

TEST_F(PointerPickingTest, ACameraPressesOnlyTheLayersItSees) {
  // 1 << 5 sets only bit 5, so the nearer button on layer 0 must be skipped and the press must
  // pass through it to the one behind on layer 5.
  Camera::main()->cullingMask = 1 << 5;
  PressLog* hidden = button("Hidden", {0, 0, 0}, 0);
  PressLog* seen = button("Seen", {0, 0, 1}, 5);
  pointer({640, 360}, true);
  pointer({640, 360}, false);
  EXPECT_TRUE(hidden->calls.empty());
  EXPECT_EQ(seen->calls, (Calls{"down", "up"}));
}

TEST_F(PointerPickingTest, PressOnEmptySpaceReachesNobody) {
  PressLog* b = button("Button", {0, 0, 0});
  pointer({50, 50}, true);
  // Moving onto the button with the pointer still held must not start a press there; the target is
  // settled at the moment of going down.
  pointer({640, 360});
  pointer({640, 360}, false);
  EXPECT_TRUE(b->calls.empty());
}

}  // namespace
}  // namespace eng::test
