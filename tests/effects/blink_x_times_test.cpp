// The blinker on a headless sprite: how many times it toggles and where it
// ends, the shown pause before a blink, and a restart while it runs.

#include "effects/blink_x_times.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

// Drives a BlinkXTimes beside a SpriteRenderer frame by frame and compares its blink count, its
// pending "Blink" call and what the renderer shows. SetUp builds that pair in an emptied scene and
// ticks once before a test starts blinking. runToEnd then follows the renderer until no blink is
// pending, so a test can check the end state and the time taken together.
class BlinkXTimesTest : public eng::test::EngineTest {
 protected:
  static constexpr float kInterval = 0.1f;

  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("UI_Text");
    sprite = o->addComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef::named("ship_stand");
    blinker = o->addComponent<BlinkXTimes>();
    blinker->intervalInSeconds = kInterval;
    tick();
  }

  // Frames until the blinker has nothing pending, counting the renderer's toggles.
  struct Run {
    int toggles = 0;
    int frames = 0;
  };
  Run runToEnd(int maxFrames = 600) {
    Run r;
    bool shown = sprite->enabled();
    // The renderer is sampled once per frame, so two blinks landing in one frame cancel out and go
    // uncounted. The frame cap stops a chain that never ends from hanging the test.
    while (blinker->isInvoking("Blink") && r.frames < maxFrames) {
      tick();
      ++r.frames;
      if (sprite->enabled() != shown) ++r.toggles;
      shown = sprite->enabled();
    }
    return r;
  }

  eng::SpriteRenderer* sprite = nullptr;
  BlinkXTimes* blinker = nullptr;
};

TEST_F(BlinkXTimesTest, TheDefaultTenBlinksToggleNineTimesAndEndHidden) {
  sprite->setEnabled(false);
  blinker->object().sendMessage("StartBlinking");
  EXPECT_TRUE(sprite->enabled()) << "starting shows the renderer at once";
  EXPECT_EQ(blinker->numberOfTimesBlinked, 0);

  const Run r = runToEnd();
  // Blinks one to nine flip the renderer, hiding it on the odd ones; the tenth finds it hidden and
  // leaves it so. Ten blinks also have only nine gaps, hence 0.9 s below.
  EXPECT_EQ(r.toggles, 9);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_EQ(blinker->numberOfTimesBlinked, 10);
  EXPECT_NEAR(r.frames * kFrame, 9 * kInterval, 2 * kFrame) << "the first blink is due at once";
}

TEST_F(BlinkXTimesTest, ShowThenBlinkKeepsTheRendererShownFirst) {
  sprite->setEnabled(false);
  blinker->numberOfTimesToBlink = 3;
  blinker->ShowThenBlink(0.5f);
  run(0.45f);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_EQ(blinker->numberOfTimesBlinked, 0);
  // 0.55 s in all: past the first blink at 0.5 s, short of the second at 0.6 s.
  run(0.1f);
  EXPECT_FALSE(sprite->enabled()) << "the first blink hides it";
  EXPECT_EQ(blinker->numberOfTimesBlinked, 1);

  const Run r = runToEnd();
  EXPECT_EQ(r.toggles, 2) << "the second blink shows it again, the third hides it for good";
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(BlinkXTimesTest, StartingAgainWhileBlinkingResetsTheCountAndBothChainsToggle) {
  blinker->StartBlinking();
  run(0.25f);
  // Blinks came at 0, 0.1 and 0.2 s; the one due at 0.3 s is still pending when the restart comes.
  ASSERT_EQ(blinker->numberOfTimesBlinked, 3);
  blinker->StartBlinking();
  EXPECT_EQ(blinker->numberOfTimesBlinked, 0);
  EXPECT_TRUE(sprite->enabled());

  // Two chains count together, so ten blinks come in about half the time.
  const Run r = runToEnd();
  // A single chain would need about 0.9 s, so this limit fails if the restart cancels the older
  // one.
  EXPECT_LT(r.frames * kFrame, 0.6f);
  EXPECT_GE(blinker->numberOfTimesBlinked, 10);
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(BlinkXTimesTest, WithoutARendererItStillCountsToTheEnd) {
  eng::SceneObject* bare = eng::World::createObject("Bare");
  auto* b = bare->addComponent<BlinkXTimes>();
  b->numberOfTimesToBlink = 4;
  b->StartBlinking();
  tick(10);
  EXPECT_EQ(b->numberOfTimesBlinked, 4);
  EXPECT_FALSE(b->isInvoking("Blink"));
}

}  // namespace
}  // namespace starlane
