// One pooled player: when it is busy, what its done-call does, and fades.

#include "engine/core/time.h"
#include "sound_fixture.h"

namespace starlane::test {
namespace {

// Works on a single player with no pool around it. isAvailable is the flag to watch: Play and Loop
// clear it, and the done-call, Stop or the end of a fade sets it again.
class PooledAudioPlayerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    p = eng::World::createObject("Player")->addComponent<PooledAudioPlayer>();
    // Called by hand because no pool does it here; it adds the audio source the other calls need.
    p->Init();
  }
  PooledAudioPlayer* p = nullptr;
  eng::AudioClipRef shot = clip("shot", 0.5f);
  eng::AudioClipRef music = clip("music", 3.0f);
};

TEST_F(PooledAudioPlayerTest, InitAddsTheAudioPlayerToItsObject) {
  ASSERT_TRUE(p->audioPlayer);
  EXPECT_EQ(p->audioPlayer.get(), p->object().getComponent<eng::AudioSource>());
  EXPECT_TRUE(p->isAvailable);
}

TEST_F(PooledAudioPlayerTest, PlayIsBusyForTheClipLengthThenFreesAndDropsTheClip) {
  // Pitch and loop are left over from an imagined earlier use, and Play must reset both. At pitch
  // 2 the clip would run out in half the time the done-call waits.
  source(p).setPitch(2);
  source(p).setLoop(true);
  p->Play(shot, 0.4f);
  EXPECT_FALSE(p->isAvailable);
  EXPECT_TRUE(source(p).isPlaying());
  EXPECT_FALSE(source(p).loop());
  EXPECT_FLOAT_EQ(source(p).pitch(), 1);
  EXPECT_FLOAT_EQ(source(p).volume(), 0.4f);

  // The two checks, at 0.45 s and 0.55 s, bracket the clip's length of 0.5 s.
  run(0.45f);
  EXPECT_FALSE(p->isAvailable);
  run(0.1f);
  EXPECT_TRUE(p->isAvailable);
  EXPECT_FALSE(source(p).clip());
}

TEST_F(PooledAudioPlayerTest, LoopStaysBusyWithoutADoneCall) {
  p->Loop(music, 0.7f);
  // More than three times the clip's length, so a done-call timed by the clip would have fired.
  run(10);
  EXPECT_FALSE(p->isAvailable);
  EXPECT_TRUE(p->IsLooping());
  EXPECT_TRUE(source(p).isPlaying());
  EXPECT_FLOAT_EQ(source(p).volume(), 0.7f);
}

// Music handed to a player whose last shot's done-call is still pending must
// not be stripped by it, or level music falls silent when the ring fills.
TEST_F(PooledAudioPlayerTest, AnOldDoneCallLeavesAPlayerTakenAgainMeanwhile) {
  p->Play(shot, 1);
  run(0.2f);
  p->Stop();
  EXPECT_TRUE(p->isAvailable);
  p->Loop(music, 1);
  run(0.4f);  // the shot's done-call was due now
  EXPECT_FALSE(p->isAvailable);
  EXPECT_EQ(source(p).clip(), music);
  EXPECT_TRUE(p->IsLooping());
  EXPECT_TRUE(source(p).isPlaying());

  eng::AudioClipRef longShot = clip("long shot", 2.0f);
  // Taken over from a running loop without a Stop. At 0.6 s the player must still be busy, and at
  // 2.1 s the new 2 s shot's own done-call has freed it.
  p->Play(longShot, 1);
  run(0.6f);
  EXPECT_FALSE(p->isAvailable);
  EXPECT_EQ(source(p).clip(), longShot);
  run(1.5f);
  EXPECT_TRUE(p->isAvailable);
}

TEST_F(PooledAudioPlayerTest, AStoppedClockHoldsTheDoneCall) {
  p->Play(shot, 1);
  eng::Time::setTimeScale(0);
  // Four clip lengths pass with the clock stopped. None of them count, so the full 0.5 s is still
  // to go afterwards.
  run(2);
  EXPECT_FALSE(p->isAvailable);
  eng::Time::setTimeScale(1);
  run(0.6f);
  EXPECT_TRUE(p->isAvailable);
}

TEST_F(PooledAudioPlayerTest, StopFreesAndStops) {
  p->Loop(music, 1);
  p->Stop();
  EXPECT_TRUE(p->isAvailable);
  EXPECT_FALSE(source(p).loop());
  EXPECT_FALSE(source(p).isPlaying());
}

TEST_F(PooledAudioPlayerTest, LoopingNeedsAClip) {
  // The loop flag alone is not enough: IsLooping also wants a clip on the source.
  source(p).setLoop(true);
  EXPECT_FALSE(p->IsLooping());
  p->Loop(music, 1);
  EXPECT_TRUE(p->IsLooping());
}

TEST_F(PooledAudioPlayerTest, PauseAndResume) {
  p->Loop(music, 1);
  p->Pause(true);
  EXPECT_FALSE(source(p).isPlaying());
  // A paused player is silent but still taken, so silence must not be read as free.
  EXPECT_FALSE(p->isAvailable);
  p->Pause(false);
  EXPECT_TRUE(source(p).isPlaying());
}

TEST_F(PooledAudioPlayerTest, FadeOutTakesEightSecondsFromFullVolumeThenStops) {
  p->Loop(music, 1);
  p->FadeOut();
  run(4);
  // The fade is linear, an eighth of full volume per second, so 4 s leave 0.5. The next run passes
  // 8 s by a small margin.
  EXPECT_NEAR(source(p).volume(), 0.5f, 0.01f);
  EXPECT_FALSE(p->isAvailable);
  run(4.1f);
  EXPECT_TRUE(p->isAvailable);
  EXPECT_FALSE(source(p).isPlaying());
}

TEST_F(PooledAudioPlayerTest, AStoppedClockHoldsTheFade) {
  p->Loop(music, 1);
  p->FadeOut();
  run(1);
  const float held = source(p).volume();
  eng::Time::setTimeScale(0);
  // Longer than the whole fade, so one that ignored the stopped clock would have ended and freed
  // the player.
  run(20);
  EXPECT_FLOAT_EQ(source(p).volume(), held);
  EXPECT_FALSE(p->isAvailable);
}

TEST_F(PooledAudioPlayerTest, AFadeEndsWhenThePlayerIsHandedAnotherClip) {
  p->Loop(music, 1);
  p->FadeOut();
  run(1);
  p->Stop();
  p->Loop(shot, 0.8f);
  // Outlasts the 8 s a fade takes, so a fade still running would have changed the volume or
  // stopped the player. The 0.5 s shot still plays because it loops.
  run(8.5f);
  EXPECT_FLOAT_EQ(source(p).volume(), 0.8f);
  EXPECT_TRUE(source(p).isPlaying());
}

}  // namespace
}  // namespace starlane::test
