// Level1 from start to the end dialogs: the pilots play it headless, the won
// dialog counts and lights what the level earned and the save keeps it; the
// lost dialog restarts the level. Then the options dialog, and the course at
// the window shapes the game supports.

#include "app/app.h"
#include "audio/music_manager.h"
#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"
#include "core/level/event_script.h"
#include "engine/audio/audio_source.h"
#include "core/game_event_manager.h"
#include "core/level/main_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "items/ui_score_script.h"
#include "level_pilots.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "ui/button_controller.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/end_star_script.h"
#include "ui/game_screen_controller.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/options_dialog_controller.h"
#include "ui/slider_bar.h"
#include "core/screen_bounds.h"
#include "engine/physics/collider2d.h"
#include "ui/toggle_button.h"
#include "ui/tutorial_dialogs_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace starlane {
namespace {

using test::Pilot;

class Level1ScreensTest : public test::GameTest {
 protected:
  static constexpr int kRunFrames = 7200;

  void SetUp() override {
    GameTest::SetUp();
    engine().loadBuildList();
  }

  void play(Pilot pilot) {
    std::string error;
    auto playback = eng::InputPlayback::parse(test::pilotInput(pilot, kRunFrames), &error);
    ASSERT_TRUE(playback) << error;
    eng::inputSystem()->setPlayback(std::move(*playback));
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
  }
  bool runUntil(int frames, const std::function<bool()>& done) {
    for (int f = 0; f < frames; ++f) {
      tick();
      if (done()) return true;
    }
    return false;
  }
  template <class T>
  T* find() {
    return eng::World::findObjectOfType<T>();
  }
  GenericButton* buttonOf(const char* path) {
    eng::SceneObject* o = eng::World::find(path);
    return o ? o->getComponent<GenericButton>() : nullptr;
  }
  // The player takes over from the pilot: the pilot's held keys go up.
  void takeOver() {
    if (!eng::inputSystem()->playingBack()) return;
    eng::inputSystem()->clearPlayback();
    for (const char* k : {"up", "down", "left", "right", "space"}) eng::inputSystem()->state().keyEvent(k, false);
    tick();
  }
  // A root object, shown or hidden.
  eng::SceneObject* root(const std::string& name) {
    for (eng::SceneObject* r : engine().activeScene()->roots())
      if (r->name() == name) return r;
    return nullptr;
  }
  void key(const char* name) {
    takeOver();
    eng::InputState& in = eng::inputSystem()->state();
    in.keyEvent(name, true);
    tick();
    in.keyEvent(name, false);
    tick();
  }
  void click(GenericButton* b) {
    takeOver();
    eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const eng::Vec2 px = gui->worldToScreenPoint(b->transform().position()).xy();
    eng::InputState& in = eng::inputSystem()->state();
    in.pointerEvent(px, 0, true);
    tick();
    in.pointerEvent(px, 0, false);
    tick(6);
  }
  // The loading scene stays up about a second, then the target loads.
  void passLoadingScene() {
    runUntil(300, [] { return eng::Scenes::activeSceneName() != "LoadingScene"; });
    tick();
  }
  void resize(int w, int h) { eng::renderSystem()->setScreenSize(w, h); }
};

TEST_F(Level1ScreensTest, AWinEndsInTheWonDialogWithItsStarsAndTheSaveKeepsTheResult) {
  LevelManager::SetNumberOfStars(1, 3);  // an earlier run's stars never go down
  play(Pilot::Win);
  ASSERT_TRUE(runUntil(kRunFrames, [] { return GameEventManager::state == GameEventManager::GameStateGameOverWin; }));
  takeOver();
  auto* won = find<EndLevelDialogController>();
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->IsVisible());
  const int score = won->score;
  EXPECT_EQ(score, MainScript::GetInstance()->GetTotalScore());
  // The boss's points count up on the HUD for seconds; behind the dialog it shows the total.
  EXPECT_EQ(eng::World::find("HUD/ScoreStat/Score")->getComponent<eng::TextMesh>()->text, UiScoreScript::FormatScore(score));
  const int stars = GameScreenController::StarsFor(EnemyScript::numOfEnemiesCreated,
                                                   EnemyScript::numOfEnemiesDestroyedByPlayer);
  EXPECT_EQ(won->numOfStarsEarned, stars);
  // Stored the moment the level is won, before the dialog has done anything.
  EXPECT_EQ(LevelManager::GetBestScore(1), score);
  EXPECT_EQ(LevelManager::GetNumberOfStars(1), 3);
  EXPECT_TRUE(LevelManager::IsBeaten(1));
  EXPECT_TRUE(LevelManager::IsUnlocked(2));

  run(0.5f * stars + 3);
  int lit = 0;
  for (const auto& s : won->starsArrayList) lit += s->getComponent<EndStarScript>()->IsShown() ? 1 : 0;
  EXPECT_EQ(lit, stars);
  EXPECT_EQ(won->scoreTextField->getComponent<eng::TextMesh>()->text, std::to_string(score));
  EXPECT_TRUE(won->newHighScoreMessage->activeSelf());
  GenericButton* cont = buttonOf("EndLevelDialog/ContinueButton");
  ASSERT_TRUE(cont->object().activeInHierarchy());
  ASSERT_TRUE(won->getComponent<ButtonController>()->activeButton);
  EXPECT_EQ(won->getComponent<ButtonController>()->activeButton.get(), cont)
      << won->getComponent<ButtonController>()->activeButton->object().name();

  // The save survives a restart of the game.
  eng::Prefs::save();
  restart();
  EXPECT_EQ(LevelManager::GetBestScore(1), score);
  EXPECT_TRUE(LevelManager::IsUnlocked(2));
}

TEST_F(Level1ScreensTest, EachWonDialogButtonLeavesForItsScene) {
  struct Case {
    const char* button;
    int levelNoAfter;
    const char* nextScene;
    const char* lands;
  };
  for (const Case c : {Case{"ContinueButton", 2, "Level2", "Level2"}, Case{"RestartButton", 1, "Level1", "Level1"},
                       Case{"QuitButton", 1, "TitleScene", "TitleScene"}}) {
    play(Pilot::Win);
    ASSERT_TRUE(runUntil(kRunFrames, [] { return GameEventManager::state == GameEventManager::GameStateGameOverWin; }));
    run(4);
    GenericButton* b = buttonOf((std::string("EndLevelDialog/") + c.button).c_str());
    ASSERT_NE(b, nullptr);
    click(b);
    EXPECT_EQ(LoadingScreenController::nextSceneName, c.nextScene) << c.button;
    EXPECT_EQ(eng::Scenes::activeSceneName(), "LoadingScene") << c.button;
    passLoadingScene();
    EXPECT_EQ(eng::Scenes::activeSceneName(), c.lands) << c.button << " ends in a scene of the build";
    EXPECT_EQ(LevelManager::levelNo, c.levelNoAfter) << c.button;
  }
}

TEST_F(Level1ScreensTest, ALossEndsInTheLostDialogAndRestartPlaysTheLevelAgain) {
  play(Pilot::Lose);
  auto* lost = find<LostLevelDialogController>();
  ASSERT_NE(lost, nullptr);
  ASSERT_TRUE(runUntil(kRunFrames, [&] { return lost->IsVisible(); }));
  takeOver();
  EXPECT_FALSE(LevelManager::IsBeaten(1));
  run(0.6f);
  GenericButton* restartButton = buttonOf("LostLevelDialog/RestartButton");
  ASSERT_TRUE(restartButton->object().activeInHierarchy());
  EXPECT_EQ(lost->getComponent<ButtonController>()->activeButton.get(), restartButton);
  key("return");
  tick(3);
  passLoadingScene();
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level1");
  auto* ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
  EXPECT_EQ(ship->lifes, ship->lifesBase) << "a fresh run";
  EXPECT_FALSE(root("LostLevelDialog")->getComponent<LostLevelDialogController>()->IsVisible());
  run(3);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStatePlaying);
}

TEST_F(Level1ScreensTest, TheOptionsDialogPausesAndItsSwitchesActAtOnceAndAreStored) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  auto* options = root("OptionsDialog")->getComponent<OptionsDialogController>();
  ASSERT_NE(options, nullptr);
  GenericButton* open = buttonOf("OptionsButton");
  click(open);
  ASSERT_TRUE(options->IsVisible());
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the game stands still under the options";
  const float x = eng::Camera::main()->transform().position().x;
  run(1);
  EXPECT_EQ(eng::Camera::main()->transform().position().x, x);

  // Keys: down from RESUME goes nowhere, up reaches the full-screen switch, then music.
  ButtonController* focus = options->getComponent<ButtonController>();
  EXPECT_EQ(focus->activeButton->object().name(), "CloseButton");
  key("up");
  EXPECT_EQ(focus->activeButton->object().name(), "FullscreenToggle");
  run(0.25f);
  key("up");
  run(0.25f);
  EXPECT_EQ(focus->activeButton->object().name(), "MusicToggle");
  PooledAudioPlayer* levelMusic =
      SoundFxManager::mInstance->GetAudioPlayerPlaying(MainScript::GetInstance()->musicAudioClip);
  ASSERT_NE(levelMusic, nullptr) << "the level's music plays";
  key("return");
  EXPECT_FALSE(MusicManager::mIsOn);
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kMusicIsOn), "false");
  EXPECT_FALSE(levelMusic->audioPlayer->isPlaying()) << "the music switch silences the level's music";
  run(0.25f);
  key("up");
  run(0.25f);
  key("right");  // onto the sound slider
  run(0.25f);
  EXPECT_EQ(focus->activeButton->object().name(), "SoundVolume");
  key("left");
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat(pref_keys::kSoundVolume), 0.9f);
  // A click on the sound switch turns the effects off.
  click(buttonOf("OptionsDialog/SoundToggle"));
  EXPECT_FALSE(SoundFxManager::mInstance->mIsOn);
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kSoundIsOn), "false");

  click(buttonOf("OptionsDialog/CloseButton"));
  EXPECT_FALSE(options->IsVisible());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  run(1);
  EXPECT_GT(eng::Camera::main()->transform().position().x, x) << "the level flies on";
}

// One key press does one thing: Escape opens the options and its release does
// not then leave the level; Menu is the screen's alone as well.
TEST_F(Level1ScreensTest, EscapeAndMenuOpenAndCloseTheOptionsAndNeverLeaveTheLevel) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  auto* options = root("OptionsDialog")->getComponent<OptionsDialogController>();
  for (const char* k : {"escape", "menu"}) {
    key(k);
    EXPECT_EQ(eng::Scenes::activeSceneName(), "Level1") << k;
    EXPECT_TRUE(options->IsVisible()) << k;
    EXPECT_EQ(eng::Time::timeScale(), 0) << k;
    run(0.5f);
    key(k);
    EXPECT_EQ(eng::Scenes::activeSceneName(), "Level1") << k;
    EXPECT_FALSE(options->IsVisible()) << k;
    EXPECT_EQ(eng::Time::timeScale(), 1) << k;
    run(0.5f);
  }
  // Once the level is won the screen leaves Escape alone: its release leaves the level.
  GameEventManager::TriggerGameOverWin();
  key("escape");
  tick(2);
  EXPECT_NE(eng::Scenes::activeSceneName(), "Level1");
}

// P and the pad's Start pause and resume a level, but never start the clock
// behind the options dialog or the controls page that stopped it.
TEST_F(Level1ScreensTest, ThePauseKeysLeaveALevelTheOptionsOrTheControlsPageHoldStopped) {
  const std::string seen = std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls";
  for (const bool page : {false, true}) {
    eng::Prefs::setInt(seen, page ? 0 : 1);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(2);  // past the stage message, which holds the level's keys
    if (!page) key("escape");
    auto* options = root("OptionsDialog")->getComponent<OptionsDialogController>();
    auto* tutorial = root("TutorialDialog")->getComponent<TutorialDialogsController>();
    ASSERT_TRUE(page ? tutorial->isVisible : options->IsVisible());
    for (const char* k : {"p", "joystick button 6"}) {
      key(k);
      EXPECT_EQ(eng::Time::timeScale(), 0) << k << (page ? " under the page" : " under the options");
      EXPECT_TRUE(page ? tutorial->isVisible : options->IsVisible()) << k;
    }
    key("escape");
    EXPECT_EQ(eng::Time::timeScale(), 1);
    run(2);
    key("p");
    EXPECT_EQ(eng::Time::timeScale(), 0) << "with nothing open P pauses";
    key("p");
    EXPECT_EQ(eng::Time::timeScale(), 1) << "and resumes";
  }
}

// A first flight opens the controls page, which holds the level until it is
// closed (with Return on its button, or Escape) and is stored as seen.
TEST_F(Level1ScreensTest, TheControlsPageOpensOnTheFirstFlightOnlyAndHoldsTheLevelUntilClosed) {
  const std::string seen = std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls";
  for (const char* closeKey : {"return", "escape"}) {
    eng::Prefs::setInt(seen, 0);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    tick(3);
    auto* tutorial = root("TutorialDialog")->getComponent<TutorialDialogsController>();
    ASSERT_TRUE(tutorial->isVisible) << closeKey;
    EXPECT_TRUE(eng::World::find("TutorialDialog/Controls")->activeInHierarchy());
    EXPECT_EQ(eng::Prefs::getInt(seen), 1);
    const float x = eng::Camera::main()->transform().position().x;
    run(2);
    EXPECT_EQ(eng::Camera::main()->transform().position().x, x) << "the level waits for the player";
    key(closeKey);
    EXPECT_FALSE(tutorial->isVisible) << closeKey;
    EXPECT_FALSE(root("OptionsDialog")->getComponent<OptionsDialogController>()->IsVisible()) << closeKey;
    EXPECT_EQ(eng::Time::timeScale(), 1) << closeKey;
    run(3);
    EXPECT_EQ(eng::Scenes::activeSceneName(), "Level1") << closeKey;
    EXPECT_GT(eng::Camera::main()->transform().position().x, x) << closeKey << ": the level flies on";
  }
  // Seen once, never again.
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(3);
  EXPECT_FALSE(root("TutorialDialog")->getComponent<TutorialDialogsController>()->isVisible);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(Level1ScreensTest, AResizeWhilePausedOrAfterTheWinChangesNeitherClockNorState) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(3);
  MainScript::GetInstance()->GamePauseEnable();
  resize(800, 800);
  run(0.5f);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  GameEventManager::TriggerGameOverWin();
  resize(2560, 1080);
  run(0.5f);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGameOverWin);
}

// The course at each supported window shape: every trigger the view already
// shows at the start has fired, and the detector rides the view's edge.
TEST_F(Level1ScreensTest, TheCourseStartsWholeAtEveryAspect) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2520, 1080}}) {
    resize(w, h);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    tick(3);
    const float edge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
    const float detector = eng::World::find("ActivationDetector")->transform().position().x;
    EXPECT_NEAR(detector, edge, 0.05f) << w << "x" << h;
    int waiting = 0;
    for (eng::SceneObject* r : engine().activeScene()->roots())
      for (auto* trigger : r->getComponentsInChildren<EventScript>(true)) {
        auto* c = trigger->getComponent<eng::Collider2D>();
        if (c->enabled()) ++waiting;
        if (trigger->transform().position().x < edge) {
          EXPECT_FALSE(c->enabled()) << w << "x" << h << ": " << trigger->object().name() << " never fires";
        }
      }
    EXPECT_GE(waiting, 5) << "the rest of the course waits";
    // The ship stays wholly in the view.
    auto* ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
    const float camX = eng::Camera::main()->transform().position().x;
    EXPECT_GE(ship->screenLimitsMin.x + camX - 0.2f, eng::Camera::main()->viewportToWorldPoint({0, 0.5f, 0}).x - 1e-3f)
        << w << "x" << h;
  }
}

// The HUD's bar lies along the top of the view at every window shape, and again after a resize.
TEST_F(Level1ScreensTest, TheTopBarSpansTheTopOfTheViewAtEveryAspect) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 800}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    resize(w, h);
    tick(2);
    eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const eng::Vec3 topLeft = gui->viewportToWorldPoint({0, 1, 0});
    const eng::Vec3 topRight = gui->viewportToWorldPoint({1, 1, 0});
    const eng::Bounds bar = eng::World::find("TopBar")->getComponent<eng::SpriteRenderer>()->bounds();
    EXPECT_NEAR(bar.min().x, topLeft.x, 0.01f) << w << "x" << h;
    EXPECT_NEAR(bar.max().x, topRight.x, 0.01f) << w << "x" << h;
    EXPECT_NEAR(bar.max().y, topLeft.y, 0.01f) << w << "x" << h;
    // The score sits on the bar.
    const eng::Vec3 score = eng::World::find("ScoreStat")->transform().position();
    EXPECT_GT(score.y, bar.min().y) << w << "x" << h;
  }
  EXPECT_FALSE(eng::World::find("TopBar")->getComponent<eng::BoxCollider2D>()->enabled())
      << "the bar would take the presses meant for the options button";
}

TEST_F(Level1ScreensTest, WideningTheWindowInPlayWakesWhatTheDetectorJumpsOver) {
  resize(1024, 768);
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(2.5f);
  const float before = eng::World::find("ActivationDetector")->transform().position().x;
  const int woken = EnemyScript::numOfEnemiesCreated;
  resize(3360, 1440);  // 21:9
  tick(2);
  const float after = eng::World::find("ActivationDetector")->transform().position().x;
  EXPECT_NEAR(after, eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x, 0.05f);
  EXPECT_GT(after, before + 0.5f);
  EXPECT_GT(EnemyScript::numOfEnemiesCreated, woken) << "enemies between the old and new edge never woke";
}

// The whole course at each window shape the game supports, bars included: the
// winning pilot beats the gunship, which fights wholly inside the view.
TEST_F(Level1ScreensTest, TheWinPilotBeatsTheGunshipAtEveryAspect) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 800}, std::pair{1280, 720}, std::pair{2520, 1080}}) {
    resize(w, h);
    play(Pilot::Win);
    eng::Ref<EnemyScript> boss;
    bool bossSeen = false;
    float bossRight = 0, viewRight = 0;
    const bool won = runUntil(kRunFrames, [&] {
      if (!bossSeen)
        for (eng::SceneObject* o : eng::World::findAllWithTag("Enemy"))
          if (auto* e = o->getComponent<EnemyScript>(); e && e->messageToSendUponDeath == "BossDefeated") {
            boss = e;
            bossSeen = true;
          }
      if (boss && boss->hp > 0 && boss->object().activeInHierarchy()) {
        bossRight = boss->transform().position().x;
        viewRight = ScreenBounds::bottomRightPosition.x;
      }
      return GameEventManager::state == GameEventManager::GameStateGameOverWin;
    });
    auto* ship = eng::World::findWithTag("Player")->getComponent<PlayerScript>();
    EXPECT_TRUE(won) << w << "x" << h << ": lives " << ship->lifes << ", health " << ship->health;
    ASSERT_TRUE(bossSeen) << w << "x" << h;
    EXPECT_LT(bossRight, viewRight) << w << "x" << h << ": the gunship fought from beyond the view's edge";
  }
}

// Every button of each of the level's dialogs can be reached with the arrow
// keys from the one that has the focus first, and the pad's stick moves the
// focus as the arrows do: a pad or remote player is never left short of a button.
TEST_F(Level1ScreensTest, EveryButtonOfEachDialogIsReachedWithTheArrowsAndThePad) {
  struct Case {
    const char* dialog;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"OptionsDialog", [&] { click(buttonOf("OptionsButton")); }},
      {"LostLevelDialog", [&] {
         find<GameScreenController>()->ShowGameLostScreen();
         run(1.5f);
       }},
      {"EndLevelDialog", [&] {
         GameEventManager::TriggerGameOverWin();
         run(6);
       }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(3);
    c.open();
    takeOver();
    ButtonController* focus = root(c.dialog)->getComponent<ButtonController>();
    ASSERT_NE(focus, nullptr) << c.dialog;
    std::set<std::string> all, reached;
    for (const auto& b : focus->listOfButtons)
      if (b && b->object().activeInHierarchy() && b->IsEnabled()) all.insert(b->object().name());
    ASSERT_GE(all.size(), 2u) << c.dialog;
    // A pad user first: the stick moves the focus off the first button.
    ASSERT_TRUE(focus->activeButton) << c.dialog;
    const std::string first = focus->activeButton->object().name();
    reached.insert(first);
    eng::InputState& in = eng::inputSystem()->state();
    bool padMoved = false;
    for (auto [axis, value] : {std::pair{"lefty", 1.0f}, std::pair{"lefty", -1.0f}, std::pair{"leftx", 1.0f},
                               std::pair{"leftx", -1.0f}}) {
      focus->SetActiveButton(buttonOf((std::string(c.dialog) + "/" + first).c_str()));
      run(0.25f);
      in.padAxisEvent(axis, value);
      tick();
      in.padAxisEvent(axis, 0);
      tick();
      padMoved = padMoved || focus->activeButton->object().name() != first;
    }
    EXPECT_TRUE(padMoved) << c.dialog << ": the stick never moved the focus";
    // Then every neighbour of every button reached, with the arrow keys.
    std::vector<std::string> queue{first};
    while (!queue.empty()) {
      const std::string at = queue.back();
      queue.pop_back();
      for (const char* k : {"up", "down", "left", "right"}) {
        focus->SetActiveButton(buttonOf((std::string(c.dialog) + "/" + at).c_str()));
        run(0.25f);
        key(k);
        ASSERT_TRUE(focus->activeButton) << c.dialog;
        const std::string to = focus->activeButton->object().name();
        if (reached.insert(to).second) queue.push_back(to);
      }
    }
    EXPECT_EQ(reached, all) << c.dialog;
  }
}

// The level's dialogs pop up whole below the HUD's bar at every window shape,
// and a resize while one shows moves it along: the won and options dialogs are
// taller than the room between the bar and the view's centre.
TEST_F(Level1ScreensTest, EachDialogShowsWholeBelowTheHudAtEveryAspect) {
  struct Case {
    const char* dialog;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"OptionsDialog", [&] { key("escape"); }},
      {"LostLevelDialog", [&] { find<GameScreenController>()->ShowGameLostScreen(); }},
      {"EndLevelDialog", [&] { GameEventManager::TriggerGameOverWin(); }},
  };
  constexpr std::pair<int, int> shapes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {800, 800}};
  auto expectBelowTheBar = [&](const std::string& what) {
    eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const float bar = gui->worldToViewportPoint(
        {0, eng::World::find("TopBar")->getComponent<eng::SpriteRenderer>()->bounds().min().y, 0}).y;
    const eng::Bounds panel = eng::World::find(what.substr(0, what.find(' ')) + "/Panel")
                                  ->getComponent<eng::SpriteRenderer>()->bounds();
    EXPECT_LE(gui->worldToViewportPoint(panel.max()).y, bar) << what << ": over the HUD's bar";
    EXPECT_GE(gui->worldToViewportPoint(panel.min()).y, 0) << what << ": out of the view's bottom";
  };
  for (const Case& c : cases)
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
      const auto [w, h] = shapes[i];
      const std::string shape = std::to_string(w) + "x" + std::to_string(h);
      resize(w, h);
      ASSERT_TRUE(engine().loadSceneNow("Level1"));
      run(3);
      c.open();
      run(2);
      ASSERT_TRUE(root(c.dialog)->activeSelf()) << c.dialog << " " << shape;
      expectBelowTheBar(std::string(c.dialog) + " " + shape);
      const auto [nextW, nextH] = shapes[(i + 1) % std::size(shapes)];
      resize(nextW, nextH);
      run(0.5f);
      expectBelowTheBar(std::string(c.dialog) + " " + shape + " then resized");
    }
}

}  // namespace
}  // namespace starlane
