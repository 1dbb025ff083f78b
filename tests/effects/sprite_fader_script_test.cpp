// The fader on a headless sprite: the fade in, the shown pause, the fade out,
// the instant fade out, and a second call while a fade runs.

#include "effects/sprite_fader_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

using eng::Color;

// Steps a SpriteFaderScript through its fades and reads the sprite's colour at chosen moments.
// SetUp starts the sprite fully clear, with one second per fade and half a second between them,
// and ticks once before a test calls the fader. The checks rely on those durations, so changing
// either moves the sampling points.
class SpriteFaderScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("Glint");
    sprite = o->addComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef::named("star_big");
    sprite->color = Color::clear();
    fader = o->addComponent<SpriteFaderScript>();
    fader->tweenDuration = 1;
    fader->delayInBetween = 0.5f;
    tick();
  }
  static void expectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
  }

  eng::SpriteRenderer* sprite = nullptr;
  SpriteFaderScript* fader = nullptr;
};

TEST_F(SpriteFaderScriptTest, FadesInToCyanHoldsThenFadesOut) {
  EXPECT_EQ(fader->sprite.get(), sprite) << "its own sprite, taken when created";
  fader->object().sendMessage("FadeInThenOut");
  // The fade in runs from 0 to 1 s, the hold to 1.5 s and the fade out to 2.5 s. The samples fall
  // at about 0.5, 1.05, 1.45, 2.05 and 2.65 s.
  run(0.5f);
  // The wide band accepts any easing that is clearly under way by the middle.
  EXPECT_GT(sprite->color.a, 0.2f);
  EXPECT_LT(sprite->color.a, 0.8f);
  run(0.55f);
  expectColor(sprite->color, {0, 1, 1, 1});
  run(0.4f);  // within the pause
  expectColor(sprite->color, {0, 1, 1, 1});
  run(0.6f);  // half way out
  EXPECT_LT(sprite->color.a, 0.8f);
  EXPECT_GT(sprite->color.a, 0.2f);
  run(0.6f);
  expectColor(sprite->color, Color::clear());
}

TEST_F(SpriteFaderScriptTest, FadeOutHidesAtOnce) {
  sprite->color = Color::white();
  fader->object().sendMessage("FadeOut");
  // No tick comes between the call and this check, so the colour must change inside FadeOut
  // itself.
  EXPECT_EQ(sprite->color, Color::clear());
}

TEST_F(SpriteFaderScriptTest, ASecondCallStartsFromTheColourShownThen) {
  fader->targetColor = {1, 1, 1, 1};
  fader->delayInBetween = 2;  // the first pair's fade out waits until 3 s
  fader->FadeInThenOut();
  run(0.5f);
  const float halfway = sprite->color.a;
  fader->FadeInThenOut();
  tick();
  // A restart from clear would drop alpha to nearly 0 in this one frame; the 0.02 only leaves room
  // for small differences.
  EXPECT_GE(sprite->color.a, halfway - 0.02f) << "no jump back to where the first fade began";
  run(1.05f);
  EXPECT_NEAR(sprite->color.a, 1, 1e-3f);
  // This passes both fade outs: the first pair's is due at 3 s, the second's at about 3.5 s and
  // over a second later.
  run(5);
  expectColor(sprite->color, Color::clear());
}

TEST_F(SpriteFaderScriptTest, WithoutASpriteNothingHappens) {
  eng::SceneObject* bare = eng::World::createObject("Bare");
  auto* f = bare->addComponent<SpriteFaderScript>();
  f->FadeInThenOut();
  f->FadeOut();
  run(1);
  EXPECT_FALSE(f->sprite);
}

}  // namespace
}  // namespace starlane
