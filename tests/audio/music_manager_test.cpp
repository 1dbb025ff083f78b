// The menu music manager: start-up, swaps, the switch and the volume, and what
// it keeps in the preference store across restarts.

#include "sound_fixture.h"

#include <set>

namespace starlane::test {
namespace {

// The manager keeps its instance, the switch and the begun flag in statics, while the volume sits
// in the object. makeMusic registers the instance at once, but music starts only in the first
// frame, so tests tick before they expect sound.
class MusicManagerTest : public SoundTest {
 protected:
  // Dereferences without a check, so it is only for managers whose object has an audio source.
  static eng::AudioSource& source(MusicManager* m) { return *m->getComponent<eng::AudioSource>(); }
  eng::AudioClipRef title = clip("title", 60.0f);
  eng::AudioClipRef worlds = clip("worlds", 60.0f);
};

TEST_F(MusicManagerTest, AFreshInstallPlaysTheSceneMusicAtPointFourFive) {
  // Capturing has to begin before makeMusic, because the instance is assigned inside that call.
  eng::test::LogCapture log;
  MusicManager* m = makeMusic(title);
  EXPECT_TRUE(log.contains("MusicManager Assigning instance"));
  EXPECT_EQ(MusicManager::mInstance.get(), m);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.45f);
  EXPECT_FALSE(source(m).isPlaying());  // not before the first frame

  tick();
  EXPECT_TRUE(log.contains("MusicManager Start"));
  EXPECT_TRUE(source(m).isPlaying());
  EXPECT_FLOAT_EQ(source(m).volume(), 0.45f);
  EXPECT_TRUE(MusicManager::mAudioHasBegin);
  EXPECT_EQ(m->GetPlayingAudioClip(), title);
  // The switch is stored as the text "true" or "false", and the first start writes it even though
  // nobody touched the switch.
  EXPECT_EQ(eng::Prefs::getString("musicIsOn"), "true");
}

TEST_F(MusicManagerTest, ASecondManagerDestroysItselfWithoutStarting) {
  MusicManager* first = makeMusic(title);
  tick();
  // Begun after the first manager has started, so a "MusicManager Start" in this log could only
  // come from the second.
  eng::test::LogCapture log;
  // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
  eng::Ref<MusicManager> second = makeMusic(worlds, "Music copy");
  EXPECT_TRUE(log.contains("MusicManager Destroying new instance"));
  tick();
  EXPECT_FALSE(second);
  EXPECT_FALSE(log.contains("MusicManager Start"));
  EXPECT_EQ(MusicManager::mInstance.get(), first);
  EXPECT_EQ(first->GetPlayingAudioClip(), title);
}

TEST_F(MusicManagerTest, TheManagerOutlivesSceneLoads) {
  MusicManager* m = makeMusic(title);
  tick();
  // The manager must keep both its object and its running music when the scene that made it goes
  // away.
  emptyScene("Other");
  tick();
  EXPECT_EQ(MusicManager::mInstance.get(), m);
  EXPECT_TRUE(source(m).isPlaying());
}

TEST_F(MusicManagerTest, SwapMusicStartsTheNewClipFromItsBeginning) {
  MusicManager* m = makeMusic(title);
  tick();
  // Moves the playing position away from 0, so the check for 0 below proves a restart.
  run(2);
  m->SwapMusic(worlds);
  EXPECT_EQ(m->GetPlayingAudioClip(), worlds);
  EXPECT_TRUE(source(m).isPlaying());
  EXPECT_TRUE(source(m).loop());
  EXPECT_FLOAT_EQ(source(m).time(), 0);
}

TEST_F(MusicManagerTest, SwapMusicWhileOffSetsTheClipAndSwitchingOnStartsIt) {
  MusicManager* m = makeMusic(title);
  tick();
  m->TurnOn(false, true);
  EXPECT_FALSE(source(m).isPlaying());
  EXPECT_EQ(eng::Prefs::getString("musicIsOn"), "false");

  m->SwapMusic(worlds);
  // The source's clip and GetPlayingAudioClip differ on purpose: the source already holds the new
  // clip, while nothing counts as playing until the switch is on.
  EXPECT_EQ(source(m).clip(), worlds);
  EXPECT_FALSE(source(m).isPlaying());
  EXPECT_FALSE(m->GetPlayingAudioClip());

  m->TurnOn(true, true);
  EXPECT_TRUE(source(m).isPlaying());
  EXPECT_EQ(m->GetPlayingAudioClip(), worlds);
}

TEST_F(MusicManagerTest, TurningOnAgainDoesNotRestartTheMusic) {
  MusicManager* m = makeMusic(title);
  tick();
  run(1);
  const float played = source(m).time();
  ASSERT_GT(played, 0);
  m->TurnOn(true, false);
  // No frame passes after TurnOn, so a restart would show as a time of 0.
  EXPECT_GE(source(m).time(), played);
}

TEST_F(MusicManagerTest, SwapToDefaultMusicDrawsFromThePool) {
  MusicManager* m = makeMusic();
  const eng::AudioClipRef pool[] = {title, worlds, clip("third", 60)};
  m->defaultMusicAudioClip.assign(std::begin(pool), std::end(pool));
  tick();
  std::set<std::string> drawn;
  // Thirty draws make a missed clip very unlikely: with even draws a given clip is left out with a
  // chance of (2/3)^30, about 5 in a million.
  for (int i = 0; i < 30; ++i) {
    m->SwapToDefaultMusic();
    ASSERT_TRUE(source(m).isPlaying());
    ASSERT_TRUE(source(m).loop());
    drawn.insert(m->GetPlayingAudioClip().name());
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"title", "worlds", "third"}));
}

// Used to read past the end of an empty pool.
TEST_F(MusicManagerTest, SwapToDefaultMusicWithAnEmptyPoolLeavesTheMusicAlone) {
  MusicManager* m = makeMusic(title);
  tick();
  m->SwapToDefaultMusic();
  EXPECT_TRUE(source(m).isPlaying());
  EXPECT_EQ(m->GetPlayingAudioClip(), title);
}

TEST_F(MusicManagerTest, StopMusicStopsOnlyBegunMusic) {
  MusicManager* m = makeMusic(title);
  tick();
  m->StopMusic();
  EXPECT_FALSE(source(m).isPlaying());
  // StopMusic clears the begun flag and leaves the switch alone, so the two flags must not be
  // taken for one another.
  EXPECT_FALSE(MusicManager::mAudioHasBegin);
  EXPECT_FALSE(m->GetPlayingAudioClip());
  EXPECT_TRUE(MusicManager::mIsOn);  // stopping is not switching off
}

TEST_F(MusicManagerTest, SetGlobalVolumeAppliesAndStores) {
  MusicManager* m = makeMusic(title);
  tick();
  m->SetGlobalVolume(0.7f);
  EXPECT_FLOAT_EQ(source(m).volume(), 0.7f);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.7f);
  // The volume is written to the store at once, with no separate save step.
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("musicVolume"), 0.7f);
}

TEST_F(MusicManagerTest, WithoutAnAudioPlayerTheVolumeStaysAndIsStored) {
  // Built by hand without an audio source. The requested 0.9 is dropped, and the volume still in
  // force, 0.45, is what gets stored.
  auto* m = eng::World::createObject("Music")->addComponent<MusicManager>();
  tick();
  m->SetGlobalVolume(0.9f);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.45f);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("musicVolume"), 0.45f);
  // Both swaps must return without a source to put a clip on.
  m->SwapMusic(title);
  m->SwapToDefaultMusic();
  EXPECT_FALSE(m->GetPlayingAudioClip());
}

TEST_F(MusicManagerTest, TheSwitchAndVolumeSurviveARestart) {
  MusicManager* m = makeMusic(title);
  tick();
  m->SetGlobalVolume(0.2f);
  m->TurnOn(false, true);
  // The restart clears the statics and the manager but keeps the preference store. The old pointer
  // is dead from here until it is assigned again.
  restartGame();
  EXPECT_FALSE(MusicManager::mInstance);
  EXPECT_TRUE(MusicManager::mIsOn);  // back to its start-up value until a manager reads the store
  m = makeMusic(title);
  tick();
  EXPECT_FALSE(MusicManager::mIsOn);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.2f);
  EXPECT_FALSE(source(m).isPlaying());
  // Music that is switched off at start-up never counts as begun.
  EXPECT_FALSE(MusicManager::mAudioHasBegin);
}

TEST_F(MusicManagerTest, SwitchOffIsNotSavedWhenAskedNotTo) {
  MusicManager* m = makeMusic(title);
  tick();
  m->TurnOn(false, false);
  EXPECT_FALSE(source(m).isPlaying());
  // The second argument of TurnOn decides whether the switch is saved. The "true" still found here
  // was written when the manager started.
  EXPECT_EQ(eng::Prefs::getString("musicIsOn"), "true");
}

}  // namespace
}  // namespace starlane::test
