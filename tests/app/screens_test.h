#pragma once
// The game's own scenes driven like a player would: keys, clicks where a
// button is drawn, waiting for a scene. Shared by the start-up and board tests.

#include "app/game_test.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace starlane::test {

class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().loadBuildList();
  }

  static std::string scene() { return eng::Scenes::activeSceneName(); }
  bool runUntil(int frames, const std::function<bool()>& done) {
    for (int f = 0; f < frames; ++f) {
      tick();
      if (done()) return true;
    }
    return false;
  }
  bool reach(const std::string& name, int frames = 600) {
    return runUntil(frames, [&] { return scene() == name; });
  }
  void key(const char* name) {
    eng::InputState& in = eng::inputSystem()->state();
    in.keyEvent(name, true);
    tick();
    in.keyEvent(name, false);
    tick();
  }
  // The camera the screens draw with: a level's interface camera, else the main one.
  static eng::Camera* guiCamera() {
    eng::SceneObject* gui = eng::World::find("GUICamera");
    return gui ? gui->getComponent<eng::Camera>() : eng::Camera::main();
  }
  void click(const std::string& path) {
    eng::SceneObject* o = eng::World::find(path);
    ASSERT_NE(o, nullptr) << path;
    const eng::Vec2 px = guiCamera()->worldToScreenPoint(o->transform().position()).xy();
    eng::InputState& in = eng::inputSystem()->state();
    in.pointerEvent(px, 0, true);
    tick();
    in.pointerEvent(px, 0, false);
    tick(6);
  }
  // A mouse drag between two world points in even steps, one a frame.
  void drag(eng::Vec3 from, eng::Vec3 to, int frames = 10) {
    eng::InputState& in = eng::inputSystem()->state();
    auto px = [&](float t) { return guiCamera()->worldToScreenPoint(from + (to - from) * t).xy(); };
    in.pointerEvent(px(0), 0, true);
    tick();
    for (int f = 1; f <= frames; ++f) {
      in.pointerEvent(px(static_cast<float>(f) / frames));
      tick();
    }
    in.pointerEvent(px(1), 0, false);
    tick();
  }
  // Shown or hidden: World::find sees only shown objects.
  eng::SceneObject* any(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (eng::SceneObject* r : engine().activeScene()->roots())
      if (r->name() == rootName) return slash == std::string::npos ? r : r->find(path.substr(slash + 1));
    return nullptr;
  }
};

}  // namespace starlane::test
