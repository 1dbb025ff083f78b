// The in-game screen on its own: the start wait, the stars, the tutorials and
// the back keys, in a scene holding only what each test needs.

#include "core/game_event_manager.h"
#include "engine/core/time.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "ui/game_screen_controller.h"
#include "ui/game_ui.h"
#include "ui/options_dialog_controller.h"
#include "ui/tutorial_dialogs_controller.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace starlane::test {
namespace {

// Checks the star rule as a plain function, then the game screen in a small scene.
// GameScreenTest::screen() makes the dialogs a test asks for and an event log, and only then the
// screen, so the log is listening before the game starts. A test then lets a frame pass and drives
// the screen with keys, game events or direct calls. Clock scale, game state and level records are
// static, so results are read there as well as from the dialogs.
TEST(GameScreenStars, AreWholeStarsOfEightyFivePercentOfTheWokenEnemies) {
  struct Case {
    int activated, destroyed, stars;
  };
  // The share destroyed, divided by 0.85 and times 3, is cut to whole stars. 12 of 20 is 60 %,
  // which gives 2.1 and so 2 stars; 11 of 20 gives 1.9 and so 1. More destroyed than activated
  // stops at 3, and an activated count of 0 or less gives 0.
  const Case cases[] = {{20, 17, 3}, {20, 10, 1}, {20, 11, 1}, {20, 12, 2}, {100, 85, 3}, {100, 84, 2},
                        {0, 0, 0},   {0, 5, 0},   {3, 9, 3},   {7, 0, 0},   {-1, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GameScreenController::StarsFor(c.activated, c.destroyed), c.stars) << c.activated << "/" << c.destroyed;
}

class EventLog : public eng::Component {
  STARLANE_COMPONENT(EventLog, eng::Component)
 public:
  std::vector<std::string> seen;
  // Subscribes on creation, so the log has to exist before the screen if it is to hear the start
  // events.
  void onCreate() override {
    using GEM = GameEventManager;
    GEM::GameStart.subscribe(this, &EventLog::start);
    GEM::GameInitialize.subscribe(this, &EventLog::initialize);
    GEM::GameUnpause.subscribe(this, &EventLog::unpause);
    GEM::MonoAllObjectWaitingHadBeenStarted.subscribe(this, &EventLog::allStarted);
  }
  void start() { seen.push_back("GameStart"); }
  void initialize() { seen.push_back("GameInitialize"); }
  void unpause() { seen.push_back("GameUnpause"); }
  void allStarted(eng::SceneObject*) { seen.push_back("AllStarted"); }
};

class GameScreenTest : public UiTest {
 protected:
  GameScreenController* screen(bool withOptions = true, bool withTutorial = true) {
    if (withOptions) {
      eng::SceneObject* d = eng::World::createObject("OptionsDialog");
      d->addComponent<OptionsDialogController>();
    }
    if (withTutorial) {
      eng::SceneObject* t = eng::World::createObject("TutorialDialog");
      // Kept inactive until its page exists, so the dialog's creation step can see that child.
      t->setActive(false);
      eng::World::createObject("Controls", t);
      tutorial = t->addComponent<TutorialDialogsController>();
      t->setActive(true);
    }
    log = eng::World::createObject("Log")->addComponent<EventLog>();
    eng::SceneObject* s = eng::World::createObject("ScreenController");
    s->setActive(false);
    auto* gs = s->addComponent<GameScreenController>();
    s->setActive(true);
    return gs;
  }
  TutorialDialogsController* tutorial = nullptr;
  EventLog* log = nullptr;
};

TEST_F(GameScreenTest, StartsTheGameOnceBeforeItsFirstFrameAndAResizeDoesNotStartItAgain) {
  screen();
  tick();
  // All four events come within the single frame above, and their order is part of the check: the
  // clock is released and the waiting objects are reported before the game starts.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"GameUnpause", "AllStarted", "GameStart", "GameInitialize"}));
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStatePlaying);
  // A late start report (a top bar's layout) no longer restarts the clock.
  eng::Time::setTimeScale(0);
  eng::SceneObject* bar = eng::World::createObject("Bar");
  bar->addComponent<TopBar>();
  tick(2);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(std::count(log->seen.begin(), log->seen.end(), "GameStart"), 1);
}

TEST_F(GameScreenTest, AOneTimeTutorialShowsOnceAndPausesTheGame) {
  GameScreenController* gs = screen();
  tick();
  gs->ShowOneTimeOnlyTutorial("Controls");
  EXPECT_TRUE(tutorial->isVisible);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "a page over a running level";
  // The mark is stored under the prefix plus the page name, so each page is remembered separately.
  // It is already set while the page is open, and the second call below finds it and shows
  // nothing.
  EXPECT_EQ(eng::Prefs::getInt(std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls"), 1);
  key("escape");
  EXPECT_FALSE(tutorial->isVisible) << "Escape only closes the page";
  EXPECT_EQ(eng::Time::timeScale(), 1);
  gs->ShowOneTimeOnlyTutorial("Controls");
  EXPECT_FALSE(tutorial->isVisible);
}

TEST_F(GameScreenTest, TheBackKeyTogglesTheOptionsDuringPlayButNotOnceTheLevelIsWon) {
  screen(true, false);
  tick();
  OptionsDialogController* options = nullptr;  // hidden, so looked up among the roots
  for (eng::SceneObject* r : eng::Engine::current().activeScene()->roots())
    if (r->name() == "OptionsDialog") options = r->getComponent<OptionsDialogController>();
  ASSERT_NE(options, nullptr);
  key("joystick button 1");
  EXPECT_TRUE(options->IsVisible());
  // Gives the dialog's half-second pop time to finish before the next press.
  run(0.6f);
  key("joystick button 1");
  EXPECT_FALSE(options->IsVisible());
  run(0.6f);
  // The options are closed at this point, so without the win the next back key would open them
  // again.
  GameEventManager::TriggerGameOverWin();
  key("joystick button 1");
  EXPECT_FALSE(options->IsVisible()) << "after the win the back key leaves the result alone";
}

TEST_F(GameScreenTest, AWinWithTheStoredBestScoreKeepsTheStarsButMarksTheLevelBeaten) {
  // Neither dialog is in the scene, so the start and the win have to work without them.
  screen(false, false);
  tick();
  LevelManager::levelNo = 3;
  // The record is written before the win, so the win's score of 0 has something it must not lower.
  // Being beaten is marked apart from the score, and level 4 opens even without a new best.
  LevelManager::SaveIfHighScore(3, 500);
  LevelManager::SetNumberOfStars(3, 1);
  GameEventManager::TriggerGameOverWin();  // no ship: a score of 0
  EXPECT_EQ(LevelManager::GetBestScore(3), 500);
  EXPECT_EQ(LevelManager::GetNumberOfStars(3), 1);
  EXPECT_TRUE(LevelManager::IsBeaten(3));
  EXPECT_TRUE(LevelManager::IsUnlocked(4));
}

}  // namespace
}  // namespace starlane::test
