// The blinking shield: how long an activation lasts, its colours, the
// time-up warning, and a second activation while it is up.

#include "player/player_shield_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane {
namespace {

class PlayerShieldScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine());
    eng::installAudio(engine(), true);
    emptyScene();
    eng::SceneObject* o = eng::World::createObject("Shield");
    auto* sprite = o->addComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef::named("shield");
    sprite->color = eng::Color(0.2f, 0.6f, 1, 0.4f);
    shield = o->addComponent<PlayerShieldScript>();
    o->setActive(false);
  }
  bool up() const { return shield->object().activeSelf(); }
  eng::Color color() const { return shield->getComponent<eng::SpriteRenderer>()->color; }

  PlayerShieldScript* shield = nullptr;
};

// Each cycle waits its delay twice and halves it; every wait lasts at least a
// frame, so after five slow cycles the shield flickers once a frame.
TEST_F(PlayerShieldScriptTest, AnActivationLastsItsBlinkCycles) {
  struct Case {
    int count;
    int framesUp;
  };
  for (Case c : {Case{1, 60}, Case{3, 106}, Case{100, 308}}) {
    SCOPED_TRACE(c.count);
    shield->Activate(c.count);
    EXPECT_TRUE(up());
    tick(c.framesUp - 3);
    EXPECT_TRUE(up());
    tick(6);
    EXPECT_FALSE(up());
  }
}

// Late in a long activation the halved waits are far below a frame; a pause
// must still hold them, or the shield runs out while the game stands still.
TEST_F(PlayerShieldScriptTest, APauseHoldsTheShieldAtItsSmallestWaits) {
  shield->Activate(400);
  tick(200);  // dozens of cycles in: each wait is now far below a microsecond
  ASSERT_TRUE(up());
  eng::Time::setTimeScale(0);
  const eng::Color paused = color();
  for (int frame = 0; frame < 900; ++frame) {
    tick();
    ASSERT_EQ(color(), paused) << "frame " << frame << " of the pause";
  }
  EXPECT_TRUE(up());
  eng::Time::setTimeScale(1);
  tick(900);
  EXPECT_FALSE(up());
}

TEST_F(PlayerShieldScriptTest, MinusOneTakesTheDefaultCountAndZeroGoesOffAtOnce) {
  shield->defaultShieldBlinkCount = 3;
  shield->Activate(-1);
  EXPECT_EQ(shield->shieldBlinkCount, 3);
  tick(110);
  EXPECT_FALSE(up());
  shield->Activate(0);
  EXPECT_FALSE(up());
}

TEST_F(PlayerShieldScriptTest, ItBlinksBetweenHiddenRedAndItsOwnColour) {
  shield->Activate(5);
  EXPECT_EQ(shield->originalColor, eng::Color(0.2f, 0.6f, 1, 1));
  EXPECT_EQ(color(), eng::Color(1, 0, 0, 0));
  tick(29);
  EXPECT_EQ(color(), eng::Color(1, 0, 0, 0));
  tick(2);
  EXPECT_EQ(color(), eng::Color(0.2f, 0.6f, 1, 1));
}

TEST_F(PlayerShieldScriptTest, TheTimeUpSoundPlaysThirtyCyclesBeforeTheEnd) {
  eng::World::createObject("SoundFxManager")->addComponent<SoundFxManager>();
  eng::synth::PcmBuffer pcm;
  pcm.samples.assign(44100 * 2, 0);
  shield->shieldTimeUpSound = eng::AudioClipRef::fromPcm("time_up", pcm);

  shield->Activate(32);  // cycle 2 is the thirtieth from the end
  tick(100);
  EXPECT_FALSE(SoundFxManager::mInstance->IsPlaying(shield->shieldTimeUpSound));
  tick(10);
  EXPECT_TRUE(SoundFxManager::mInstance->IsPlaying(shield->shieldTimeUpSound));
}

TEST_F(PlayerShieldScriptTest, ASecondActivationEndsWhenTheOlderBlinkReachesTheNewCount) {
  shield->Activate(10);
  tick(70);  // the first blink is in its second cycle
  shield->Activate(3);
  tick(40);  // the older routine finishes its third cycle at frame 106
  EXPECT_FALSE(up());
}

}  // namespace
}  // namespace starlane
