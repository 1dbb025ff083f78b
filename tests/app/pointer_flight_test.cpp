// A recorded mouse drag and a recorded touch fly the ship in Level1 and fire:
// in a level without on-screen buttons the ship follows the held pointer.

#include "app/app.h"
#include "core/screen_bounds.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"
#include "player/player_shield_script.h"
#include "player/pointer_input_target_script.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace starlane {
namespace {

class PointerFlightTest : public test::GameTest {
 protected:
};

// The ship starts at 340 x 360 pixels; the finger comes down a little left of
// it (the target sits right of the finger) and drags up and to the right.
std::string dragRun(bool touch) {
  std::string run = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n";
  auto at = [&](int frame, const std::string& event, int x, int y) {
    run += std::to_string(frame) + ": " + event + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  if (!touch) run += "0: mouse present\n";
  at(140, touch ? "touch 0 began" : "pointer down 0", 265, 360);
  for (int i = 1; i <= 30; ++i) at(140 + i, touch ? "touch 0 moved" : "pointer move", 265 + i * 8, 360 + i * 6);
  at(300, touch ? "touch 0 ended" : "pointer up 0", 505, 540);
  run += "end 320\n";
  return run;
}

TEST_F(PointerFlightTest, AMouseDragAndATouchFlyTheShipAndFire) {
  for (const bool touch : {false, true}) {
    std::string error;
    auto playback = eng::InputPlayback::parse(dragRun(touch), &error);
    ASSERT_TRUE(playback) << error;
    eng::inputSystem()->setPlayback(std::move(*playback));
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    tick(139);
    eng::SceneObject* ship = eng::World::findWithTag("Player");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(eng::World::findObjectOfType<PointerInputTargetScript>(), nullptr) << "the level holds a pointer target";
    const eng::Vec3 before = ship->transform().localPosition();
    bool fired = false;
    for (int f = 140; f < 300; ++f) {
      tick();
      fired = fired || eng::World::findWithTag("PlayerBullet") != nullptr;
    }
    const eng::Vec3 after = ship->transform().localPosition();
    EXPECT_GT(after.y - before.y, 0.4f) << (touch ? "touch" : "mouse");
    EXPECT_GT(after.x - before.x, 0.4f) << (touch ? "touch" : "mouse");
    EXPECT_TRUE(fired) << (touch ? "touch" : "mouse") << ": the held pointer fires";
    tick(20);  // the release, so the next run starts with nothing held
    eng::inputSystem()->clearPlayback();
  }
}

// The pointer dragged to the window's top with the shield up: the ship stops
// where the whole bubble shows below the HUD's bar, not cut off by it.
TEST_F(PointerFlightTest, APointerAtTheTopLeavesARaisedShieldWholeBelowTheHud) {
  std::string run = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n0: mouse present\n";
  run += "140: pointer down 0 265 360\n";
  for (int i = 1; i <= 30; ++i) run += std::to_string(140 + i) + ": pointer move 265 " + std::to_string(360 + i * 12) + "\n";
  run += "280: pointer up 0 265 720\nend 300\n";
  std::string error;
  auto playback = eng::InputPlayback::parse(run, &error);
  ASSERT_TRUE(playback) << error;
  eng::inputSystem()->setPlayback(std::move(*playback));
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(139);
  auto* ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
  ship->EnableShield();
  tick(120);
  ASSERT_TRUE(ship->playerShieldScript->object().activeSelf());
  const float bubbleTop = ship->playerShieldScript->mySpriteRdr->bounds().max().y;
  EXPECT_LE(bubbleTop, ScreenBounds::playAreaTop() + 1e-4f);
  EXPECT_NEAR(bubbleTop, ScreenBounds::playAreaTop(), 0.01f) << "the pointer took it as high as it may go";
  tick(20);
  eng::inputSystem()->clearPlayback();
}

TEST(PointerTargetCorners, TouchesInTheRightCornersBelongToTheButtons) {
  struct Case {
    float x, y;
    bool corner;
  };
  // 1280 x 720: the corners are the right tenth (x > 1152) by an eighth of the height (90 px).
  for (const Case c : {Case{1200, 700, true}, Case{1200, 20, true}, Case{1200, 360, false}, Case{1100, 700, false},
                       Case{1152, 700, false}, Case{1153, 631, true}, Case{1153, 630, false}, Case{640, 360, false}}) {
    EXPECT_EQ(PointerInputTargetScript::InButtonCorner({c.x, c.y}, 1280, 720), c.corner) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace starlane
