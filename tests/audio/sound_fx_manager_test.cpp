// The effect manager: its ring of players, the switch, the volume, fades, and
// what it keeps in the preference store across restarts.

#include "engine/core/time.h"
#include "sound_fixture.h"

namespace starlane::test {
namespace {

// Runs the effect manager in a live scene and reads the results back from its ring of players, its
// ring index and the preference store. Tests make a manager with makeFx, start clips through Play
// or Loop and then look at players by position, so the expected numbers depend on the order of the
// calls and on a new ring starting at index 0. The clips are silent and differ in length (0.5 s, 1
// s and 30 s), which lets a test that advances time know which of them has ended. Restart tests
// make a second manager on the same preferences.
class SoundFxManagerTest : public SoundTest {
 protected:
  eng::AudioClipRef shot = clip("shot", 0.5f);
  eng::AudioClipRef boom = clip("boom", 1.0f);
  eng::AudioClipRef music = clip("music", 30.0f);
};

TEST_F(SoundFxManagerTest, CreationMakesThirtyTwoFreePlayersAndKeepsTheManagerAcrossLoads) {
  // Capturing starts before the manager exists, so lines logged during its creation or first frame
  // are both caught.
  eng::test::LogCapture log;
  SoundFxManager* fx = makeFx();
  ASSERT_EQ(SoundFxManager::mInstance.get(), fx);
  ASSERT_EQ(fx->audioPlayers.size(), 32u);
  for (int i = 0; i < 32; ++i) {
    ASSERT_TRUE(player(fx, i));
    EXPECT_TRUE(player(fx, i)->isAvailable);
    EXPECT_EQ(player(fx, i)->object().parent(), &fx->object());
    EXPECT_TRUE(player(fx, i)->audioPlayer);
  }
  EXPECT_TRUE(fx->mIsOn);
  EXPECT_FLOAT_EQ(fx->globalVolume, 1);

  tick();
  EXPECT_EQ(fx->musicAudioPlayer.get(), fx->getComponent<eng::AudioSource>());
  EXPECT_TRUE(log.contains("audioSource="));

  // Loading another scene would take an ordinary object with it; the manager must still be the
  // same instance afterwards and be found by name.
  emptyScene("Other");
  tick();
  EXPECT_EQ(SoundFxManager::mInstance.get(), fx);
  EXPECT_TRUE(eng::World::find("SoundFX"));
}

TEST_F(SoundFxManagerTest, ASecondManagerDestroysItself) {
  SoundFxManager* first = makeFx();
  eng::test::LogCapture log;
  // Held through a Ref because the object goes away during the tick below; the Ref then tests
  // false, where a raw pointer would dangle.
  eng::Ref<SoundFxManager> second = makeFx("SoundFX copy");
  EXPECT_TRUE(log.contains("Destroying SoundFXManager"));
  tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundFxManager::mInstance.get(), first);
}

TEST_F(SoundFxManagerTest, PlayersSetInTheSceneAreUsedInsteadOfNewOnes) {
  eng::SceneObject* o = eng::World::createObject("SoundFX");
  // The object stays inactive while the list is filled. An active manager would find the list
  // empty on creation and make its own 32 players; the child count of 3 below shows that none were
  // added.
  o->setActive(false);
  auto* fx = o->addComponent<SoundFxManager>();
  for (int i = 0; i < 3; ++i) {
    eng::SceneObject* child = eng::World::createObject("Pooled", o);
    child->addComponent<eng::AudioSource>();
    fx->audioPlayers.emplace_back(child->addComponent<PooledAudioPlayer>());
  }
  o->setActive(true);
  ASSERT_EQ(fx->audioPlayers.size(), 3u);
  EXPECT_EQ(o->childCount(), 3u);
  fx->Play(shot);
  EXPECT_EQ(source(fx, 0).clip(), shot);  // found its audio player beside it
}

TEST_F(SoundFxManagerTest, EffectsTakeThePlayersInRingOrder) {
  SoundFxManager* fx = makeFx();
  for (int i = 0; i < 3; ++i) fx->Play(shot);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(player(fx, i)->isAvailable) << i;
  EXPECT_TRUE(player(fx, 3)->isAvailable);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 3);
  EXPECT_FLOAT_EQ(source(fx, 0).volume(), 1);
}

TEST_F(SoundFxManagerTest, TheThirtyThirdEffectInOneFrameTakesTheFirstPlayer) {
  SoundFxManager* fx = makeFx();
  // These 32 calls take players 0 to 31 and wrap the index back to 0. With no player free, the
  // next effect replaces the clip at that index, the oldest one, and moves the index to 1.
  for (int i = 0; i < 32; ++i) fx->Play(shot);
  EXPECT_EQ(busyCount(fx), 32);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 0);
  fx->Play(boom);
  EXPECT_EQ(source(fx, 0).clip(), boom);
  for (int i = 1; i < 32; ++i) EXPECT_EQ(source(fx, i).clip(), shot) << i;
  EXPECT_EQ(fx->currentAudioPlayerIndex, 1);
}

TEST_F(SoundFxManagerTest, TheSearchTakesTheFirstFreePlayerFromWhereItStopped) {
  SoundFxManager* fx = makeFx();
  for (int i = 0; i < 32; ++i) fx->Play(shot);
  // Player 20 is freed before player 5, yet 5 is taken first: the search goes by position from the
  // index, not by the time a player became free.
  player(fx, 20)->Stop();
  player(fx, 5)->Stop();
  fx->Play(boom);  // from index 0, player 5 is the first free one
  EXPECT_EQ(source(fx, 5).clip(), boom);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 6);
  // The search resumes at 6, passes the busy players 6 to 19 and stops at 20, leaving the index at
  // 21.
  fx->Play(boom);
  EXPECT_EQ(source(fx, 20).clip(), boom);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 21);
}

TEST_F(SoundFxManagerTest, AFreeLoopingPlayerIsPassedOverForTheNextNonLoopingOne) {
  SoundFxManager* fx = makeFx();
  source(fx, 0).setLoop(true);  // free, but still set to loop
  source(fx, 1).setLoop(true);
  EXPECT_EQ(fx->GetFreeAudioPlayer(), player(fx, 2));
  EXPECT_EQ(fx->currentAudioPlayerIndex, 3);
}

TEST_F(SoundFxManagerTest, AllBusyTheLevelMusicIsNotCutOff) {
  SoundFxManager* fx = makeFx();
  PooledAudioPlayer* loop = fx->Loop(music, 0.5f);
  ASSERT_EQ(loop, player(fx, 0));
  // The loop holds player 0 and these 31 effects fill 1 to 31, so the index wraps round to point
  // at the music.
  for (int i = 1; i < 32; ++i) fx->Play(shot);
  fx->Play(boom);  // oldest is the music: the next non-looping effect gives way
  EXPECT_EQ(source(fx, 0).clip(), music);
  EXPECT_TRUE(loop->IsLooping());
  EXPECT_EQ(source(fx, 1).clip(), boom);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 2);
}

TEST_F(SoundFxManagerTest, WhenEveryPlayerLoopsTheOneAfterTheOldestIsTaken) {
  SoundFxManager* fx = makeFx();
  for (int i = 0; i < 32; ++i) fx->Loop(music, 1);
  // With the index at 31 and no non-looping player to fall back on, the choice is the next
  // position, 31 + 1 wrapped to 0, and the index ends at 1.
  fx->currentAudioPlayerIndex = 31;
  EXPECT_EQ(fx->GetFreeAudioPlayer(), player(fx, 0));
  EXPECT_EQ(fx->currentAudioPlayerIndex, 1);
}

TEST_F(SoundFxManagerTest, APlayerFreesItselfAfterItsClip) {
  SoundFxManager* fx = makeFx();
  fx->Play(shot);
  EXPECT_TRUE(fx->IsPlaying(shot));
  EXPECT_EQ(fx->GetAudioPlayerPlaying(shot), player(fx, 0));
  EXPECT_FALSE(fx->IsPlaying(boom));
  run(0.6f);
  EXPECT_FALSE(fx->IsPlaying(shot));
  EXPECT_EQ(fx->GetAudioPlayerPlaying(shot), nullptr);
}

TEST_F(SoundFxManagerTest, AbsentClipsAreSkipped) {
  SoundFxManager* fx = makeFx();
  fx->Play(eng::AudioClipRef{});
  fx->PlayClickSound();  // no click sound in this scene
  // Without a clip, Loop returns null and takes no player, so a caller has to check the result
  // before using it.
  EXPECT_EQ(fx->Loop(eng::AudioClipRef{}, 1), nullptr);
  EXPECT_EQ(busyCount(fx), 0);
  EXPECT_EQ(fx->currentAudioPlayerIndex, 0);
  EXPECT_FALSE(fx->IsPlaying(eng::AudioClipRef{}));
}

TEST_F(SoundFxManagerTest, SwitchedOffPlayDoesNothingWhileLoopStartsPaused) {
  SoundFxManager* fx = makeFx();
  fx->TurnOn(false);
  EXPECT_EQ(eng::Prefs::getString("soundIsOn"), "false");
  fx->Play(shot);
  EXPECT_EQ(busyCount(fx), 0);

  // Play drops its effect while the switch is off, but Loop still reserves a player and leaves it
  // paused. That reserved player is what lets TurnOn(true) start the music later.
  PooledAudioPlayer* loop = fx->Loop(music, 0.6f);
  ASSERT_TRUE(loop);
  EXPECT_FALSE(loop->isAvailable);
  EXPECT_FALSE(source(loop).isPlaying());

  fx->TurnOn(true);
  EXPECT_TRUE(source(loop).isPlaying());
  EXPECT_EQ(eng::Prefs::getString("soundIsOn"), "true");
}

TEST_F(SoundFxManagerTest, TurningOffPausesOnlyTheLoops) {
  SoundFxManager* fx = makeFx();
  PooledAudioPlayer* loop = fx->Loop(music, 1);
  fx->Play(boom);
  // The one-shot effect on player 1 is left to run out; only the looping player is paused.
  fx->TurnOn(false);
  EXPECT_FALSE(source(loop).isPlaying());
  EXPECT_TRUE(source(fx, 1).isPlaying());
}

TEST_F(SoundFxManagerTest, PlayingAnotherObjectsPlayerUsesTheEffectVolumeAndTheSwitch) {
  SoundFxManager* fx = makeFx();
  auto* pickup = eng::World::createObject("Pickup")->addComponent<eng::AudioSource>();
  pickup->setClip(shot);
  fx->SetGlobalVolume(0.3f);
  fx->Play(pickup);
  EXPECT_TRUE(pickup->isPlaying());
  EXPECT_FLOAT_EQ(pickup->volume(), 0.3f);

  // Stopped first, or the player would still be sounding from the call above and the check after
  // the switch would prove nothing.
  pickup->stop();
  fx->TurnOn(false);
  fx->Play(pickup);
  EXPECT_FALSE(pickup->isPlaying());
  // The cast selects the overload that takes an AudioSource; the call only has to return normally.
  fx->Play(static_cast<eng::AudioSource*>(nullptr));
}

TEST_F(SoundFxManagerTest, TheVolumeChangesLaterEffectsOnlyAndLoopsAreNotScaled) {
  SoundFxManager* fx = makeFx();
  fx->Play(boom);
  fx->SetGlobalVolume(0.25f);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("soundVolume"), 0.25f);
  fx->Play(shot);
  // A loop plays at exactly the volume it is given: 0.8 here, not 0.8 * 0.25 = 0.2.
  PooledAudioPlayer* loop = fx->Loop(music, 0.8f);
  EXPECT_FLOAT_EQ(source(fx, 0).volume(), 1);
  EXPECT_FLOAT_EQ(source(fx, 1).volume(), 0.25f);
  EXPECT_FLOAT_EQ(source(loop).volume(), 0.8f);
}

TEST_F(SoundFxManagerTest, StopAllSoundsFreesEveryPlayer) {
  SoundFxManager* fx = makeFx();
  fx->Loop(music, 1);
  fx->Play(shot);
  fx->StopAllSounds();
  EXPECT_EQ(busyCount(fx), 0);
  EXPECT_FALSE(source(fx, 0).isPlaying());
  // The loop flag has to be cleared too, since the search passes over a free player that is still
  // set to loop.
  EXPECT_FALSE(source(fx, 0).loop());
}

TEST_F(SoundFxManagerTest, FadeOutFadesEveryPlayerOfThatClipOnly) {
  SoundFxManager* fx = makeFx();
  PooledAudioPlayer* a = fx->Loop(music, 1);
  PooledAudioPlayer* b = fx->Loop(music, 1);
  PooledAudioPlayer* other = fx->Loop(boom, 1);
  fx->FadeOut(music);
  // The fade lasts 8 s, so by 8.2 s both music players must have been released.
  run(8.2f);
  EXPECT_TRUE(a->isAvailable);
  EXPECT_TRUE(b->isAvailable);
  EXPECT_FALSE(other->isAvailable);
  EXPECT_FLOAT_EQ(source(other).volume(), 1);
}

TEST_F(SoundFxManagerTest, FadeOutOfAClipNobodyHoldsDoesNothing) {
  SoundFxManager* fx = makeFx();
  PooledAudioPlayer* loop = fx->Loop(music, 1);
  fx->FadeOut(boom);
  fx->FadeOut(eng::AudioClipRef{});  // must not touch the free players either
  // Longer than the 8 s fade, so a fade started by mistake would show in full by now.
  run(9);
  EXPECT_FALSE(loop->isAvailable);
  EXPECT_FLOAT_EQ(source(loop).volume(), 1);
  for (int i = 1; i < 32; ++i) EXPECT_FLOAT_EQ(source(fx, i).volume(), 1) << i;
}

TEST_F(SoundFxManagerTest, TheSwitchAndVolumeSurviveARestart) {
  SoundFxManager* fx = makeFx();
  fx->TurnOn(false);
  fx->SetGlobalVolume(0.35f);
  // The restart ends the old manager, so fx must not be used again until it is assigned anew
  // below.
  restartGame();
  EXPECT_FALSE(SoundFxManager::mInstance);
  fx = makeFx();
  EXPECT_FALSE(fx->mIsOn);
  EXPECT_FLOAT_EQ(fx->globalVolume, 0.35f);
  fx->Play(shot);
  EXPECT_EQ(busyCount(fx), 0);
}

TEST_F(SoundFxManagerTest, OnlyTheTextTrueSwitchesTheSoundOn) {
  struct Case {
    const char* stored;
    bool on;
  };
  // The missing-key case has to come first: preferences survive restartGame, so a value stored by
  // an earlier case would still be there. The restart itself is needed because a second manager in
  // the same run destroys itself.
  for (const Case& c : {Case{nullptr, true}, Case{"true", true}, Case{"false", false}, Case{"yes", false}}) {
    restartGame();
    if (c.stored) eng::Prefs::setString("soundIsOn", c.stored);
    EXPECT_EQ(makeFx()->mIsOn, c.on) << (c.stored ? c.stored : "(missing)");
  }
}

}  // namespace
}  // namespace starlane::test
