// The game-services manager over the desktop's local service and over a
// recording adapter: sign-in remembered across runs, the one-time prompt,
// scores and achievements passed on only while signed in, the buttons.

#include "audio/audio_registry.h"
#include "core/game_event_manager.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/level_manager.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"
#include "services/game_services_manager.h"
#include "services/local_game_services_proxy.h"
#include "services/services_components.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starlane {
namespace {

// Records what the manager asks; answers sign-ins as a test says.
class RecordingProxy : public GameServicesProxy {
  STARLANE_COMPONENT(RecordingProxy, GameServicesProxy)
 public:
  // One entry per call in order, arguments included, so a test can compare the whole conversation
  // at once.
  std::vector<std::string> calls;
  bool confirms = true;  // IsSignedIn after a sign-in
  bool signedIn = false;

  // Answers inside the call, so no tick is needed. The success callback comes even when confirms
  // is false; IsSignedIn then still says no, which is the unconfirmed sign-in some tests need.
  void SignIn() override {
    calls.push_back("SignIn");
    signedIn = confirms;
    OnSignInSucceeded();
  }
  void SignOut() override {
    calls.push_back("SignOut");
    signedIn = false;
    OnSignedOut();
  }
  void ShowLeaderboard() override { calls.push_back("ShowLeaderboard"); }
  void ShowAchievement() override { calls.push_back("ShowAchievement"); }
  bool IsSignedIn() const override { return signedIn; }
  // The score is cut to a whole number for the text: 1234 on board 0 becomes "SubmitScore 1234 0".
  void SubmitScore(float score, int index) override {
    calls.push_back("SubmitScore " + std::to_string(static_cast<int>(score)) + " " + std::to_string(index));
  }
  void UnlockAchievement(const std::string& id) override { calls.push_back("Unlock " + id); }
};

// One leaderboard, so scores go to index 0. The achievements are listed in the order of the score
// thresholds the tests expect: 10, 20, 30, 50 and 100.
const char* kSettings = R"({"services": {"adapter": "local", "leaderboards": ["LB0"],
                            "achievements": ["A10", "A20", "A30", "A50", "A100"]}})";

class GameServicesTest : public eng::test::EngineTest {
 protected:
  // Every test begins with the local service running; those that want the RecordingProxy restart
  // the engine and call start again with that type.
  void SetUp() override {
    EngineTest::SetUp();
    start();
  }

  // One run of the game: a scene with the manager, its adapter and the three buttons.
  template <class Proxy = LocalGameServicesProxy>
  void start() {
    // A restart makes a new engine and resets class-wide state, so registration and settings are
    // repeated on each start, before the manager exists.
    registerServicesComponents(engine().registry());
    registerAudioManagerComponents(engine().registry());
    PlatformSettings::install(*PlatformSettings::parse(kSettings));
    emptyScene();
    std::vector<eng::SceneObject*> buttons;
    // The buttons are created before the manager and stay active until it has started, so it can
    // find them by name.
    for (const char* name : {"LoginGameServiceButton", "LeaderboardButton", "AchievementButton"})
      buttons.push_back(eng::World::createObject(name));
    eng::SceneObject* o = eng::World::createObject("GameServices");
    // Kept inactive while components are added, so the adapter is already in place when activation
    // starts the manager.
    o->setActive(false);
    proxy = o->addComponent<Proxy>();
    o->addComponent<GameServicesManager>();
    o->setActive(true);
    manager = GameServicesManager::GetInstance();
    for (eng::SceneObject* b : buttons) b->setActive(false);  // as the title does at its start
    tick();
  }
  // The preference file survives, the objects do not: proxy and manager point to destroyed
  // components until start sets them again.
  void restartGame() {
    restart(true);
    start();
  }
  // A missing object and a hidden one both count as not shown.
  bool shown(const char* name) {
    eng::SceneObject* o = eng::World::find(name);
    return o && o->activeSelf();
  }

  // Not owned: the scene's objects hold both components, and start replaces the pointers.
  GameServicesProxy* proxy = nullptr;
  GameServicesManager* manager = nullptr;
};

TEST_F(GameServicesTest, ANewPlayerSignsInWithTheLoginButtonAndIsSignedInAgain2sAfterEveryStart) {
  manager->ShowButtonsForState();
  EXPECT_TRUE(shown("LoginGameServiceButton")) << "a new player sees the login button";
  EXPECT_FALSE(shown("LeaderboardButton"));
  // The login button goes at once, but the local service answers only in the next frame, hence the
  // tick before the sign-in is checked.
  manager->OnLoginButtonClicked();
  EXPECT_FALSE(shown("LoginGameServiceButton"));
  tick();  // the service answers in its frame step
  EXPECT_TRUE(manager->IsSignedIn());
  EXPECT_TRUE(shown("LeaderboardButton") && shown("AchievementButton"));
  // This saved flag is what the run after the restart relies on to sign in unasked.
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kHasSignedInToGameService), 1);

  restartGame();
  EXPECT_FALSE(manager->IsSignedIn());
  // The two runs bracket the 2 s delay: 1.9 s is 114 frames and still too early, 0.2 s adds 12
  // frames and passes it.
  run(1.9f);
  EXPECT_FALSE(manager->IsSignedIn());
  run(0.2f);
  EXPECT_TRUE(manager->IsSignedIn()) << "signed in again, no button touched";
  EXPECT_TRUE(shown("LeaderboardButton"));

  manager->OnLogoutButtonClicked();
  tick();
  EXPECT_FALSE(manager->IsSignedIn());
  EXPECT_TRUE(shown("LoginGameServiceButton"));
  EXPECT_FALSE(shown("LeaderboardButton"));
  restartGame();
  // Well past the 2 s delay, so an automatic sign-in would have shown by now.
  run(3);
  EXPECT_FALSE(manager->IsSignedIn()) << "signing out ends the sign-in at start";
}

TEST_F(GameServicesTest, AScoreWhileSignedOutStartsASignInOnlyTheFirstTimeEver) {
  restart(true);
  start<RecordingProxy>();
  auto* rec = static_cast<RecordingProxy*>(proxy);
  // Must be set before the first score, because this proxy answers within the call.
  rec->confirms = false;  // the player turns the prompt down
  manager->SubmitScore(500);
  manager->SubmitScore(600);
  // The score of 500 uses up the prompt and 600 is dropped: one sign-in and no submission.
  EXPECT_EQ(rec->calls, std::vector<std::string>{"SignIn"});
  restart(true);
  start<RecordingProxy>();
  // The restart destroyed the first proxy, so the new one is read through the member instead of
  // rec.
  manager->SubmitScore(700);
  EXPECT_TRUE(static_cast<RecordingProxy*>(proxy)->calls.empty()) << "dropped, also in later runs";
}

// A score and the exact calls it must cause, in order.
struct AchievementCase {
  int score;
  std::vector<std::string> unlocked;
};

TEST_F(GameServicesTest, ScoreAchievementsUnlockCumulativelyByThreshold) {
  restart(true);
  start<RecordingProxy>();
  auto* rec = static_cast<RecordingProxy*>(proxy);
  manager->OnLoginButtonClicked();
  ASSERT_TRUE(manager->IsSignedIn());
  // A score unlocks everything at or below it: 9 reaches nothing, 10 reaches A10, 55 reaches the
  // four up to A50. Unlocks asked for in an earlier row are asked for again, so each row starts
  // with an empty list.
  for (const AchievementCase& c :
       {AchievementCase{9, {}}, AchievementCase{10, {"Unlock A10"}},
        AchievementCase{55, {"Unlock A10", "Unlock A20", "Unlock A30", "Unlock A50"}},
        AchievementCase{100, {"Unlock A10", "Unlock A20", "Unlock A30", "Unlock A50", "Unlock A100"}}}) {
    rec->calls.clear();
    manager->SubmiAchievement(c.score);
    EXPECT_EQ(rec->calls, c.unlocked) << "score " << c.score;
  }
  rec->calls.clear();
  manager->SubmitScore(1234);
  EXPECT_EQ(rec->calls, std::vector<std::string>{"SubmitScore 1234 0"});
}

TEST_F(GameServicesTest, TheLocalServiceKeepsTheTenBestScoresAndTheUnlocksInTheSave) {
  manager->OnLoginButtonClicked();
  tick();
  // Twelve scores for ten places: the list comes back sorted from the highest, and the two lowest,
  // 10 and 5, fall out.
  for (int s : {50, 700, 10, 300, 20, 30, 40, 60, 70, 80, 90, 5}) manager->SubmitScore(s);
  EXPECT_EQ(LocalGameServicesProxy::scores("LB0"), (std::vector<int>{700, 300, 90, 80, 70, 60, 50, 40, 30, 20}));
  // 25 lies between the thresholds 20 and 30, so A20 is unlocked and A30 is not.
  manager->SubmiAchievement(25);
  EXPECT_TRUE(LocalGameServicesProxy::unlocked("A20"));
  EXPECT_FALSE(LocalGameServicesProxy::unlocked("A30"));
  // An id that the settings do not list must leave no key in the save.
  manager->UnlockAchievement("not configured");
  EXPECT_FALSE(eng::Prefs::hasKey(std::string(LocalGameServicesProxy::kAchievementKeyPrefix) + "not configured"));
  // A damaged save loses only its damaged entries.
  eng::Prefs::setString(std::string(LocalGameServicesProxy::kLeaderboardKeyPrefix) + "LB0", "12,x,-4,,99999999999,7");
  // Only 12 and 7 survive: "x" is no number, -4 is negative, one entry is empty and 99999999999
  // does not fit an int.
  EXPECT_EQ(LocalGameServicesProxy::scores("LB0"), (std::vector<int>{12, 7}));
}

TEST_F(GameServicesTest, AWonLevelPostsTheTotalOfTheBestScoresAndTheFirstWinSignedOutAsksOnce) {
  restart(true);
  start<RecordingProxy>();
  auto* rec = static_cast<RecordingProxy*>(proxy);
  rec->confirms = false;
  // Saved before the state changes, since the win posts the total of the stored best scores.
  LevelManager::SaveIfHighScore(1, 40);
  GameEventManager::state = GameEventManager::GameStateGameOverWin;
  tick(3);
  EXPECT_EQ(rec->calls, std::vector<std::string>{"SignIn"});
  // A frame of play between the wins makes the second one count as new.
  GameEventManager::state = GameEventManager::GameStatePlaying;
  tick();
  rec->confirms = true;
  // The one-time prompt is already spent, so the player signs in with the button; the list is then
  // cleared to leave only what the win sends.
  manager->OnLoginButtonClicked();
  rec->calls.clear();
  LevelManager::SaveIfHighScore(2, 15);
  GameEventManager::state = GameEventManager::GameStateGameOverWin;
  tick(3);
  // The total is 40 + 15 = 55, which passes the thresholds 10, 20, 30 and 50 but not 100.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"SubmitScore 55 0", "Unlock A10", "Unlock A20", "Unlock A30",
                                                  "Unlock A50"}));
  // The state stays at win for ten more frames, and the count must remain at five calls.
  tick(10);
  EXPECT_EQ(rec->calls.size(), 5u) << "posted once per win";
}

TEST_F(GameServicesTest, ASignInTheServiceDoesNotConfirmLeavesTheLoginButtonToTryAgain) {
  restart(true);
  start<RecordingProxy>();
  static_cast<RecordingProxy*>(proxy)->confirms = false;
  manager->ShowButtonsForState();
  manager->OnLoginButtonClicked();
  EXPECT_FALSE(manager->IsSignedIn());
  EXPECT_TRUE(shown("LoginGameServiceButton"));
  EXPECT_FALSE(shown("LeaderboardButton"));
  // Without a confirmed sign-in nothing is remembered, so the next start has no reason to sign in
  // by itself.
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kHasSignedInToGameService, 0), 0);
}

TEST_F(GameServicesTest, ASecondSceneWithAManagerKeepsTheFirstWhichTakesTheNewButtons) {
  manager->OnLoginButtonClicked();
  tick();
  GameServicesManager* first = manager;
  // An empty scene, so the second manager and the new button are the only objects the test adds to
  // it.
  engine().registerScene("Second", [](eng::Scene&) {});
  engine().loadSceneNow("Second");
  eng::SceneObject* button = eng::World::createObject("LeaderboardButton");
  eng::SceneObject* o = eng::World::createObject("GameServices");
  o->setActive(false);
  o->addComponent<LocalGameServicesProxy>();
  o->addComponent<GameServicesManager>();
  o->setActive(true);
  button->setActive(false);
  tick();
  EXPECT_EQ(GameServicesManager::GetInstance(), first);
  // The newcomer has to remove itself, not merely lose the GetInstance lookup.
  EXPECT_EQ(eng::World::findObjectsOfType<GameServicesManager>().size(), 1u);
  first->ShowButtonsForState();
  EXPECT_TRUE(shown("LeaderboardButton")) << "the live manager found the new scene's button";
}

TEST_F(GameServicesTest, WithTheServiceSwitchedOffEveryOperationIsANoOp) {
  // Builds its scene by hand because start would install settings that name the local adapter.
  restart(true);
  registerServicesComponents(engine().registry());
  registerAudioManagerComponents(engine().registry());
  PlatformSettings::install(*PlatformSettings::parse(R"({"services": {"adapter": "none"}})"));
  emptyScene();
  eng::SceneObject* login = eng::World::createObject("LoginGameServiceButton");
  eng::SceneObject* o = eng::World::createObject("GameServices");
  o->addComponent<LocalGameServicesProxy>();
  auto* m = o->addComponent<GameServicesManager>();
  login->setActive(false);
  tick();
  EXPECT_FALSE(m->IsAvailable());
  m->ShowButtonsForState();
  EXPECT_FALSE(shown("LoginGameServiceButton")) << "no login button for a service that is not there";
  m->OnLoginButtonClicked();
  m->SubmitScore(100);
  // The local service answers a frame later, so a sign-in started by mistake would show after this
  // tick.
  tick();
  EXPECT_FALSE(m->IsSignedIn());
  // The refused score must not use up the one-time prompt, which stays available for a run with
  // the service on.
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kHasPromptedToLoginToSubmitScore, 0), 0);
}

}  // namespace
}  // namespace starlane
