// The media demo scene end to end: keys move the ship, touching the fighter's
// trigger tints it and plays its sound.

#include "app/app.h"
#include "app/demo/media_demo.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

// Flies the ship into the fighter with key events and checks what the touch sets off. The scene is
// loaded headless, so the sound can be counted on the headless audio side. The fighter's colour is
// read before any key goes down, because the last check compares it with the colour after the ship
// has left again.
class MediaDemoTest : public eng::test::BareEngineTest {};

TEST_F(MediaDemoTest, FlyingIntoTheFighterTintsItAndPlaysItsSound) {
  AppOptions options;
  options.headless = true;
  setUpEngine(engine(), options);
  ASSERT_TRUE(engine().loadSceneNow("MediaDemo"));
  eng::SceneObject* fighter = eng::World::find("Fighter");
  ASSERT_NE(fighter, nullptr);
  auto* tint = fighter->getComponent<MediaDemoTouchTint>();
  ASSERT_NE(tint, nullptr);
  const eng::Color rest = fighter->getComponent<eng::SpriteRenderer>()->color;

  eng::InputState& in = eng::inputSystem()->state();
  in.keyEvent("right", true);
  in.keyEvent("down", true);
  tick(14);
  in.keyEvent("down", false);
  bool touched = false;
  // The frame of contact is not fixed. The loop ends on the first frame that reports a touch and
  // gives up after 200.
  for (int i = 0; i < 200 && !touched; ++i) {
    tick();
    touched = tint->touching() > 0;
  }
  ASSERT_TRUE(touched) << "the ship never reached the fighter";
  EXPECT_EQ(fighter->getComponent<eng::SpriteRenderer>()->color, tint->touchColor);
  EXPECT_GE(eng::audioSystem()->headless()->playingCount("hit"), 1);

  in.keyEvent("right", false);
  in.keyEvent("left", true);
  tick(60);
  EXPECT_EQ(tint->touching(), 0);
  EXPECT_EQ(fighter->getComponent<eng::SpriteRenderer>()->color, rest);
}

}  // namespace
}  // namespace starlane
