// Ambience effects at random intervals: the chains and their timing.

#include "audio/random_delay_sound_playback.h"
#include "engine/core/time.h"
#include "sound_fixture.h"

namespace starlane::test {
namespace {

class RandomDelaySoundPlaybackTest : public SoundTest {
 protected:
  RandomDelaySoundPlayback* makeAmbience(std::vector<eng::AudioClipRef> sounds, float minDelay, float maxDelay,
                                         float initialDelay) {
    auto* a = eng::World::createObject("Ambience")->addComponent<RandomDelaySoundPlayback>();
    a->sounds = std::move(sounds);
    a->minDelayInSeconds = minDelay;
    a->maxDelayInSeconds = maxDelay;
    a->initialDelayInSeconds = initialDelay;
    return a;
  }
  // Each effect takes the next free player, so the ring index counts the effects.
  int played() const { return fx->currentAudioPlayerIndex; }

  void SetUp() override {
    SoundTest::SetUp();
    fx = makeFx();
  }
  SoundFxManager* fx = nullptr;
  eng::AudioClipRef chirp = clip("chirp", 0.1f);
  eng::AudioClipRef drip = clip("drip", 0.1f);
};

TEST_F(RandomDelaySoundPlaybackTest, KSoundsRunKPlusOneChains) {
  makeAmbience({chirp, drip}, 5, 5, 1);
  tick();
  run(1.05f);
  EXPECT_EQ(played(), 1);  // the initial chain
  run(4);
  EXPECT_EQ(played(), 3);  // one chain per sound at 5 s
  run(1);
  EXPECT_EQ(played(), 4);  // the initial chain again, 5 s after its first
  run(5);
  EXPECT_EQ(played(), 7);
}

TEST_F(RandomDelaySoundPlaybackTest, DelaysAreDrawnFromTheRangeInGameTime) {
  makeAmbience({chirp}, 2, 4, 100);
  tick();
  run(1.95f);
  EXPECT_EQ(played(), 0);
  eng::Time::setTimeScale(0);
  run(10);
  EXPECT_EQ(played(), 0);
  eng::Time::setTimeScale(1);
  run(2.1f);
  EXPECT_EQ(played(), 1);
}

TEST_F(RandomDelaySoundPlaybackTest, PlaysOnlyItsOwnSounds) {
  makeAmbience({chirp, drip}, 0.2f, 0.4f, 0);
  tick();
  run(1);
  for (const auto& p : fx->audioPlayers) {
    const eng::AudioClipRef& c = p->audioPlayer->clip();
    if (c) {
      EXPECT_TRUE(c == chirp || c == drip) << c.name();
    }
  }
  EXPECT_GT(played(), 2);
}

// Used to read an empty array on its first call.
TEST_F(RandomDelaySoundPlaybackTest, WithNoSoundsNothingIsScheduled) {
  RandomDelaySoundPlayback* a = makeAmbience({}, 1, 1, 0);
  tick();
  EXPECT_FALSE(a->isInvoking("PlaySound"));
  a->PlaySound();
  run(3);
  EXPECT_EQ(played(), 0);
}

TEST_F(RandomDelaySoundPlaybackTest, TheSoundSwitchSilencesItsEffects) {
  makeAmbience({chirp}, 1, 1, 0);
  fx->TurnOn(false);
  tick();
  run(3);
  EXPECT_EQ(busyCount(fx), 0);
  EXPECT_EQ(played(), 0);
}

}  // namespace
}  // namespace starlane::test
