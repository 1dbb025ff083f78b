#pragma once
// A screen with buttons, built in code: the smallest scene that shows how
// clicks, keys and the focus reach a screen.

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "ui/generic_button.h"
#include "ui/screen_controller.h"

#include <string>
#include <vector>

namespace starlane::test {

// Records what reaches it.
class RecordingScreen : public ScreenController {
  STARLANE_COMPONENT(RecordingScreen, ScreenController)
 public:
  std::vector<std::string> clicks;
  std::vector<std::string> preClicks;
  void HandleButtonClick(GenericButton* button) override { clicks.push_back(button->object().name()); }
  void HandleButtonPreClick(GenericButton* button) override { preClicks.push_back(button->object().name()); }
};

class UiTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    eng::SceneObject* cam = eng::World::createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -2});
    camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 1.2f;
    camera->farClipPlane = 5;
  }

  // A button with the children the framework looks for, at a world point.
  template <class T = GenericButton>
  T* button(const std::string& name, eng::Vec3 at, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = eng::World::createObject(name, parent);
    o->transform().setPosition(at);
    eng::World::createObject("Highlighter", o);
    eng::World::createObject("DownState", o);
    o->addComponent<eng::BoxCollider2D>()->setSize({0.4f, 0.2f});
    return o->addComponent<T>();
  }

  eng::InputState& input() { return eng::inputSystem()->state(); }
  // Pixels of a world point on the 1280x720 screen.
  eng::Vec2 pixels(eng::Vec3 world) { return camera->worldToScreenPoint(world).xy(); }
  void press(eng::Vec3 at) {
    input().pointerEvent(pixels(at), 0, true);
    tick();
  }
  void release(eng::Vec3 at) {
    input().pointerEvent(pixels(at), 0, false);
    tick();
  }
  void tap(eng::Vec3 at) {
    press(at);
    release(at);
  }
  void key(const char* name) {
    input().keyEvent(name, true);
    tick();
    input().keyEvent(name, false);
    tick();
  }

  eng::Camera* camera = nullptr;
};

}  // namespace starlane::test
