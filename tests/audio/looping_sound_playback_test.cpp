// Ambience loops through the effect pool.

#include "audio/looping_sound_playback.h"
#include "sound_fixture.h"

namespace starlane::test {
namespace {

// Uses two clips of different lengths, so each slot in audioPlayers can be matched to its own
// sound. The tests differ in whether an effect manager exists, and in whether a frame or a call to
// Play starts the loops.
class LoopingSoundPlaybackTest : public SoundTest {
 protected:
  LoopingSoundPlayback* makeAmbience(bool autostart) {
    eng::SceneObject* o = eng::World::createObject("Ambience");
    // Kept inactive until the fields are set, so the component wakes with its sounds and autostart
    // choice in place.
    o->setActive(false);
    auto* a = o->addComponent<LoopingSoundPlayback>();
    a->sounds = {wind, hum};
    a->shouldAutostart = autostart;
    o->setActive(true);
    return a;
  }
  eng::AudioClipRef wind = clip("wind", 2);
  eng::AudioClipRef hum = clip("hum", 3);
};

TEST_F(LoopingSoundPlaybackTest, StartsLoopingEverySoundAtFullVolume) {
  SoundFxManager* fx = makeFx();
  fx->SetGlobalVolume(0.2f);
  LoopingSoundPlayback* a = makeAmbience(true);
  ASSERT_EQ(a->audioPlayers.size(), 2u);
  EXPECT_FALSE(a->audioPlayers[0]);  // not before the first frame
  tick();
  ASSERT_TRUE(a->audioPlayers[0]);
  ASSERT_TRUE(a->audioPlayers[1]);
  EXPECT_EQ(source(a->audioPlayers[0].get()).clip(), wind);
  EXPECT_EQ(source(a->audioPlayers[1].get()).clip(), hum);
  EXPECT_TRUE(a->audioPlayers[0]->IsLooping());
  // The manager's global volume was set to 0.2, yet the loop's source stays at 1: the global
  // volume is not multiplied into it.
  EXPECT_FLOAT_EQ(source(a->audioPlayers[1].get()).volume(), 1);
}

TEST_F(LoopingSoundPlaybackTest, PlayOnlyStartsSoundsThatAreNotPlaying) {
  SoundFxManager* fx = makeFx();
  LoopingSoundPlayback* a = makeAmbience(true);
  tick();
  a->Play();
  // Both loops already run, so a second Play adds none; starting them again would show four busy
  // players.
  EXPECT_EQ(busyCount(fx), 2);
  a->Stop();
  EXPECT_EQ(busyCount(fx), 0);
  // Stop also empties the slots, which lets the next Play take players anew.
  EXPECT_FALSE(a->audioPlayers[0]);
  EXPECT_FALSE(a->audioPlayers[1]);
  a->Play();
  EXPECT_EQ(busyCount(fx), 2);
}

TEST_F(LoopingSoundPlaybackTest, WithoutAutostartWaitsForPlay) {
  SoundFxManager* fx = makeFx();
  LoopingSoundPlayback* a = makeAmbience(false);
  tick();
  EXPECT_EQ(busyCount(fx), 0);
  // Play is reached by its name as text, so renaming the method breaks such callers without a
  // compile error.
  a->object().sendMessage("Play");
  EXPECT_EQ(busyCount(fx), 2);
}

TEST_F(LoopingSoundPlaybackTest, FollowsTheSoundSwitch) {
  SoundFxManager* fx = makeFx();
  fx->TurnOn(false);
  LoopingSoundPlayback* a = makeAmbience(true);
  tick();
  // With sound off a player is still taken and held, only silent. Switching on starts it without
  // another Play.
  EXPECT_FALSE(source(a->audioPlayers[0].get()).isPlaying());
  fx->TurnOn(true);
  EXPECT_TRUE(source(a->audioPlayers[0].get()).isPlaying());
}

TEST_F(LoopingSoundPlaybackTest, WithoutAManagerNothingPlays) {
  LoopingSoundPlayback* a = makeAmbience(true);
  tick();
  EXPECT_FALSE(a->audioPlayers[0]);
  // Stop has to cope with slots that were never filled.
  a->Stop();
}

}  // namespace
}  // namespace starlane::test
