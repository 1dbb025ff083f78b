// The tinter on a headless sprite: the tint before the first frame, retints,
// transparent targets that only record the colour, and a retint that comes
// while a tint is still running.

#include "effects/sprite_tinter.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

using eng::Color;

// Runs SpriteTinter against a white sprite and compares the sprite's colour with the tint the
// component stores. The tinter helper sets the target and duration without ticking, so the start
// tint already sees them when a test runs its first frames. Later colours go in through Retint,
// which uses the duration set at that moment. Times are sampled in mid-tint and again a little
// after the expected end.
constexpr Color kStart{1, 1, 1, 1};
constexpr Color kDusk{0.2f, 0.4f, 0.6f, 1};
constexpr Color kRed{1, 0, 0, 1};
// Half transparent on purpose: a target with some alpha must still tint, unlike the ones with
// alpha 0.
constexpr Color kGreen{0, 1, 0, 0.5f};

class SpriteTinterTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }

  SpriteTinter* tinter(Color target, float duration, bool withSprite = true) {
    eng::SceneObject* o = eng::World::createObject("BackgroundPlane");
    // Without a sprite the member stays null, so such a test may only look at the component.
    if (withSprite) {
      sprite = o->addComponent<eng::SpriteRenderer>();
      sprite->sprite = eng::SpriteRef::named("ship_stand");
      sprite->color = kStart;
    }
    auto* t = o->addComponent<SpriteTinter>();
    t->targetColorTint = target;
    t->tweenDuration = duration;
    return t;
  }

  static void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
  }
  // Works for rising and falling channels and rejects both ends, so a tint that has not begun or
  // has already finished fails.
  static bool strictlyBetween(float v, float a, float b) { return (v > a && v < b) || (v < a && v > b); }

  eng::SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteTinterTest, AnOpaqueTargetIsReachedOverTheDurationFromTheFirstFrame) {
  SpriteTinter* t = tinter(kDusk, 1);
  run(0.5f);
  const Color mid = sprite->color;
  EXPECT_TRUE(strictlyBetween(mid.r, kStart.r, kDusk.r)) << mid.r;
  EXPECT_TRUE(strictlyBetween(mid.b, kStart.b, kDusk.b)) << mid.b;
  EXPECT_EQ(t->currentColorTint, mid) << "every step is stored as well as applied";
  EXPECT_EQ(t->spriteRenderer.get(), sprite);

  run(0.6f);
  expectColor(sprite->color, kDusk);
  expectColor(t->currentColorTint, kDusk);
}

TEST_F(SpriteTinterTest, ATransparentTargetOnlyRecordsTheColour) {
  SpriteTinter* t = tinter(Color::clear(), 0.5f);
  run(1);
  // The stored target is clear, so a start tint that ignored its alpha would have faded the sprite
  // out by now.
  EXPECT_EQ(sprite->color, kStart) << "nothing tints at the start without an opaque target";

  const Color hidden{0.3f, 0.2f, 0.1f, 0};
  t->Retint(hidden);
  run(1);
  EXPECT_EQ(sprite->color, kStart) << "a transparent retint changes nothing on screen";
  EXPECT_EQ(t->targetColorTint, hidden);

  t->Retint(kGreen);
  run(0.6f);
  expectColor(sprite->color, kGreen);
}

TEST_F(SpriteTinterTest, TheNewestRetintHoldsEvenWhenAnOlderTintWouldEndLater) {
  SpriteTinter* t = tinter(Color::clear(), 3);
  tick();
  t->Retint(kRed);
  run(0.5f);
  // Red began with 3 s and would end near 3 s; green begins at 0.5 s and ends near 1 s. The checks
  // at about 1.1 s and 4.1 s lie on either side of red's end.
  t->tweenDuration = 0.5f;
  t->Retint(kGreen);
  run(0.6f);
  expectColor(sprite->color, kGreen);
  // The older, longer tint does not take over once the newer one has ended.
  run(3);
  expectColor(sprite->color, kGreen);
}

TEST_F(SpriteTinterTest, ATintWithoutASpriteDoesNothing) {
  SpriteTinter* t = tinter(kDusk, 0.5f, false);
  run(1);
  t->Retint(kRed);
  run(1);
  EXPECT_FALSE(t->spriteRenderer);
  // The target is recorded even though there is no sprite to apply it to.
  EXPECT_EQ(t->targetColorTint, kRed);
}

}  // namespace
}  // namespace starlane
