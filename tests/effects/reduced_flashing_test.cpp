// With reduced flashing a blinking object stays shown and a screen tint comes mostly back.

#include "effects/blink_x_times.h"
#include "effects/sprite_tinter.h"

#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

// Turns the reduced flashing setting on before the scene is built, then runs the blinker and the
// tinter under it. The blinker must keep its sprite shown while blinks are pending yet still
// finish hidden. The tinter must store a weakened target as soon as Retint is called.
class ReducedFlashingTest : public eng::test::EngineTest {};

TEST_F(ReducedFlashingTest, BlinkingStaysShownUntilItEnds) {
  eng::Accessibility::setReduceFlashing(true);
  emptyScene();
  eng::SceneObject* o = eng::World::createObject("Item");
  auto* sprite = o->addComponent<eng::SpriteRenderer>();
  sprite->sprite = eng::SpriteRef::named("ship_stand");
  auto* blinker = o->addComponent<BlinkXTimes>();
  blinker->intervalInSeconds = 0.1f;
  tick();
  blinker->StartBlinking();
  int hiddenFrames = 0, frames = 0;
  while (blinker->isInvoking("Blink") && frames < 600) {
    tick();
    ++frames;
    // The last blink hides the sprite and leaves nothing pending, so the second condition keeps
    // that intended hide out of the count.
    if (!sprite->enabled() && blinker->isInvoking("Blink")) ++hiddenFrames;
  }
  EXPECT_EQ(hiddenFrames, 0);
  EXPECT_FALSE(sprite->enabled()) << "the blinking still ends hidden";
}

TEST_F(ReducedFlashingTest, ATintIsSoftenedTowardsNone) {
  eng::Accessibility::setReduceFlashing(true);
  emptyScene();
  eng::SceneObject* o = eng::World::createObject("BackgroundPlane");
  o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("sky_1");
  auto* tinter = o->addComponent<SpriteTinter>();
  tick();
  tinter->Retint(eng::Color(1, 0, 0, 1));
  // White means no tint. Red's green channel is pulled from 0 up to 1 - kSoftenedFlash, while its
  // red channel is 1 in both colours and stays there.
  EXPECT_NEAR(tinter->targetColorTint.g, 1 - eng::Accessibility::kSoftenedFlash, 1e-5);
  EXPECT_FLOAT_EQ(tinter->targetColorTint.r, 1);
}

}  // namespace
}  // namespace starlane
