// In a real level at every window shape the whole ship stays inside the view
// and below the HUD's bar: flown by the keys into each corner, and dragged
// there by the pointer.

#include "app/game_test.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <string>

namespace starlane {
namespace {

class ShipInViewTest : public test::GameTest {
 protected:
  eng::InputState& in() { return eng::inputSystem()->state(); }
  PlayerScript* ship() { return eng::World::findObjectOfType<PlayerScript>(); }

  void holdKeys(std::initializer_list<const char*> keys, int frames) {
    for (const char* k : keys) in().keyEvent(k, true);
    for (int f = 0; f < frames; ++f) {
      ship()->invincible = true;  // the course's enemies must not end the flight
      tick();
    }
    for (const char* k : keys) in().keyEvent(k, false);
    tick();
  }

  // The ship's drawn box against the view and the HUD bar's bottom edge, in
  // the main camera's viewport (the HUD has a camera of its own).
  void expectWholeShipInSight(const std::string& how) {
    const eng::Camera* view = eng::Camera::main();
    const eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const float bar = eng::World::find("TopBar")->getComponent<eng::SpriteRenderer>()->bounds().min().y;
    const float barBottom = gui->worldToViewportPoint({0, bar, 0}).y;
    const eng::Bounds b = ship()->getComponent<eng::SpriteRenderer>()->bounds();
    const eng::Vec3 lo = view->worldToViewportPoint(b.min()), hi = view->worldToViewportPoint(b.max());
    EXPECT_GE(lo.x, -1e-4f) << how << ": out of the view's left";
    EXPECT_LE(hi.x, 1 + 1e-4f) << how << ": out of the view's right";
    EXPECT_GE(lo.y, -1e-4f) << how << ": out of the view's bottom";
    EXPECT_LE(hi.y, barBottom + 1e-4f) << how << ": under the HUD's bar";
  }
};

constexpr std::pair<int, int> kShapes[] = {{1280, 720}, {800, 800}, {1024, 768}, {2560, 1080}};

TEST_F(ShipInViewTest, KeysFlyTheWholeShipNoFurtherThanTheViewAndTheHud) {
  for (const auto& [w, h] : kShapes) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    eng::renderSystem()->setScreenSize(w, h);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(2.5f);  // the stage message holds the keys
    holdKeys({"up", "left"}, 150);
    expectWholeShipInSight(shape + " top left");
    holdKeys({"up", "right"}, 200);
    expectWholeShipInSight(shape + " top right");
    holdKeys({"down", "right"}, 150);
    expectWholeShipInSight(shape + " bottom right");
    holdKeys({"down", "left"}, 200);
    expectWholeShipInSight(shape + " bottom left");
  }
}

TEST_F(ShipInViewTest, APointerInTheCornersDrawsTheShipNoFurtherThanTheViewAndTheHud) {
  for (const auto& [w, h] : kShapes) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    eng::renderSystem()->setScreenSize(w, h);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(2.5f);
    ASSERT_TRUE(ship()->pointerInputAllowed);
    // Pixels count up from the bottom; the right corners belong to the buttons.
    const float right = static_cast<float>(w) * 0.85f;
    for (const auto& [x, y, where] : {std::tuple{2.0f, h - 2.0f, "top left"}, std::tuple{right, h - 2.0f, "top right"},
                                      std::tuple{right, 2.0f, "bottom right"}, std::tuple{2.0f, 2.0f, "bottom left"}}) {
      in().pointerEvent({x, y}, 0, true);
      for (int f = 0; f < 120; ++f) {
        ship()->invincible = true;
        tick();
        in().pointerEvent({x, y});
      }
      expectWholeShipInSight(shape + " " + where);
      in().pointerEvent({x, y}, 0, false);
      tick();
    }
  }
}

}  // namespace
}  // namespace starlane
