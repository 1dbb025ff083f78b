// The main game controller on a headless level scene built in code: the level
// number from the scene name, the level-start routine, pausing, leaving,
// winning and losing, the saved-run keys and the debug wipe.

#include "core/level/main_script.h"

#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include "core/level/event_script.h"
#include "core/game_event_manager.h"
#include "core/level_host.h"
#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "enemies/enemy_script.h"
#include "items/item_upgrade_script.h"
#include "items/ui_score_script.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "support/engine_fixture.h"
#include "core/level/level_screens.h"
#include "engine/core/log.h"
#include "ui/slider_bar.h"
#include "weapons/player_weapon_script.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace starlane {
namespace {

using eng::Prefs;
using eng::SceneObject;
using eng::World;

// Counts what MainScript sends to every object, and the physics steps it sees.
class Probe : public eng::Component {
  // The two pause hooks are reached by name through the message table below, while the physics
  // hook is a plain virtual override. That is why only the first two appear in STARLANE_MESSAGES.
  STARLANE_COMPONENT(Probe, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int pauses = 0;
  int resumes = 0;
  // Tests read this before and after a stretch of time and compare the difference, so steps taken
  // during the level start do not matter.
  int physicsSteps = 0;
  void OnPauseGame() { ++pauses; }
  void OnResumeGame() { ++resumes; }
  void onPhysicsStep() override { ++physicsSteps; }
};
STARLANE_MESSAGES(Probe, STARLANE_MSG(OnPauseGame), STARLANE_MSG(OnResumeGame))

// Stands in for the in-game screen, whose own start would start the game.
class LostScreenProbe : public eng::Component, public LostLevelScreen {
  STARLANE_COMPONENT(LostScreenProbe, eng::Component)
 public:
  // The log text is the only trace of the call. The last-life test searches a LogCapture for
  // exactly this string, so the two must change together.
  void ShowGameLostScreen() override { eng::Log::info("GameScreenController::ShowGameLostScreen"); }
};

// Has no message table because the test subscribes its handler to GameEventManager::GameOverWin
// directly.
class WinListener : public eng::Component {
  STARLANE_COMPONENT(WinListener, eng::Component)
 public:
  int wins = 0;
  // Copied inside the handler, so a test can tell the shared level number at the moment of the win
  // from its value after GotoNextLevel has returned.
  int levelNoWhenWon = 0;
  void OnGameOverWin() {
    ++wins;
    levelNoWhenWon = LevelManager::levelNo;
  }
};

// Takes the blast's damage and the "OnBecameInvisible" of a camera move.
class DamageCounter : public eng::Component {
  STARLANE_COMPONENT(DamageCounter, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int hits = 0;
  // Kept apart from the hit count so a test can check the size of each blow: 50 hits of 50 must
  // add up to 2500.
  float total = 0;
  int hidden = 0;
  void ApplyDamageMessageReceiver(float damage) {
    ++hits;
    total += damage;
  }
  void onBecameInvisible() override { ++hidden; }
};
STARLANE_MESSAGES(DamageCounter, STARLANE_MSG(ApplyDamageMessageReceiver))

// Options of the level scene a test loads.
struct LevelOptions {
  // buildLevel copies this into the controller while the scene loads, so a test must set it before
  // calling startLevel.
  bool debugDeleteAllPreferences = false;
};

// Registers the level scenes with a builder instead of loading level files. A test stores its
// Prefs values and options first, then calls startLevel, and then moves time on with tick (one
// frame) or run (seconds). Pointers taken from a scene hold only until the next load.
class MainScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setUpEngine();
  }

  // Separate from SetUp because a test that calls restart() and then loads a level again must
  // install the systems and register the scenes a second time.
  void setUpEngine() {
    // The size enters later expectations: 1280/720 with an orthographic size of 1.2 gives a half
    // width of about 2.133, and the debug bar clicks count from a height of 720.
    eng::installRender(engine()).setScreenSize(1280, 720);
    eng::installInput(engine());
    eng::installPhysics(engine());
    eng::installAudio(engine(), true);
    engine().registerScene("FirstScene", [](eng::Scene&) {});
    // The names share one builder, so what differs between them is the number the controller reads
    // from the scene name. The builder runs at load time and sees the options as they are then.
    for (const char* name : {"Level7", "Level", "Level5"})
      engine().registerScene(name, [this](eng::Scene& s) { buildLevel(s); });
    engine().setBuildList({"FirstScene", "TitleScene", "Level5", "Level7"});
  }

  // What a level scene holds that MainScript looks up or is given.
  void buildLevel(eng::Scene& s) {
    // Makes an object with a TextMesh, which the text() helper needs in order to read it back.
    auto ui = [](const std::string& name) {
      auto o = std::make_unique<SceneObject>(name);
      o->addComponent<eng::TextMesh>();
      return o;
    };
    // These four stay in local unique_ptrs until the controller has their raw pointers. Moving
    // them into the scene later changes the owner but not the address, so the pointers stay good.
    auto uiInGame = std::make_unique<SceneObject>("UI_InGame");
    auto uiLifes = ui("UI_Lifes");
    auto uiScore = ui("UI_Score");
    auto uiText = ui("UI_Text");

    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->setTag("MainCamera");
    // Starts away from x = 0 so that the level start visibly moves it, and with an odd y so that a
    // test can see y is kept.
    cam->transform().setPosition({3, 0.25f, -10});
    auto* camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 1.2f;
    auto* main = cam->addComponent<MainScript>();
    main->uiInGame = uiInGame.get();
    main->uiLifes = uiLifes.get();
    main->uiScore = uiScore.get();
    main->uiText = uiText.get();
    // The two masks differ, so the camera's culling mask after the start shows which one was
    // applied.
    main->regularLayerMask = 0x0f;
    main->excludeEnemiesLayerMask = 0x03;
    main->debugDeleteAllPreferences = options.debugDeleteAllPreferences;
    cam->addComponent<Probe>();
    // Nearly as large as the view. With the camera at x = 0 it reaches from about -2.1 to 2.1 and
    // so holds the enemy and the rock. With the camera still at x = 3 it would begin at 0.9 and
    // miss them.
    auto* camTrigger = cam->addComponent<eng::BoxCollider2D>();
    camTrigger->setIsTrigger(true);
    camTrigger->setSize({4.2f, 2.4f});

    auto ship = std::make_unique<SceneObject>("Player");
    ship->setTag("Player");
    ship->addComponent<eng::SpriteRenderer>();
    auto explosions = std::make_unique<SceneObject>("ObjectPool PlayerExplosions");
    auto* shipScript = ship->addComponent<PlayerScript>();
    shipScript->explosionPool = explosions->addComponent<ObjectPoolerScript>();
    shipScript->explosionPool->amount = 0;
    s.addRoot(std::move(explosions));
    auto exhaust = std::make_unique<SceneObject>("Exhaust");
    exhaust->addComponent<eng::SpriteRenderer>();
    ship->addChildQuiet(std::move(exhaust));

    auto message = std::make_unique<SceneObject>("WaveMessageObject");
    message->addComponent<eng::LegacyAnimation>();
    message->addChildQuiet(ui("Text"));
    auto levelNumber = std::make_unique<SceneObject>("LevelNumber");
    levelNumber->addChildQuiet(ui("Text"));

    // The limit and the detector get different z values, 2 and 7, so a test can see that the
    // detector takes over the limit's z.
    auto bulletLimit = std::make_unique<SceneObject>("BulletLimit");
    bulletLimit->transform().setPosition({0, 0, 2});
    auto detector = std::make_unique<SceneObject>("ActivationDetector");
    detector->transform().setPosition({0, 0, 7});

    auto score = std::make_unique<SceneObject>("ScoreDisplay");
    auto* scoreText = score->addComponent<eng::TextMesh>();
    score->addComponent<UiScoreScript>()->textMesh = scoreText;
    auto screen = std::make_unique<SceneObject>("GameScreen");
    screen->addComponent<LostScreenProbe>();
    screen->addComponent<WinListener>();
    auto sound = std::make_unique<SceneObject>("SoundVolume");
    sound->addComponent<SliderBar>();
    auto music = std::make_unique<SceneObject>("MusicVolume");
    music->addComponent<SliderBar>();

    // The camera, and with it the controller, goes in first. The carried-score test relies on the
    // score display starting after the controller, so keep this order.
    s.addRoot(std::move(cam));
    s.addRoot(std::move(ship));
    s.addRoot(std::move(message));
    s.addRoot(std::move(levelNumber));
    s.addRoot(std::move(uiInGame));
    s.addRoot(std::move(uiLifes));
    s.addRoot(std::move(uiScore));
    s.addRoot(std::move(uiText));
    s.addRoot(std::move(bulletLimit));
    s.addRoot(std::move(detector));
    s.addRoot(std::move(score));
    s.addRoot(std::move(screen));
    s.addRoot(std::move(sound));
    s.addRoot(std::move(music));
    s.addRoot(std::make_unique<SceneObject>("HelpPopup"));
    s.addRoot(std::make_unique<SceneObject>("Stats"));
    auto bounds = std::make_unique<SceneObject>("ScreenBounds");
    bounds->addComponent<ScreenBounds>();
    s.addRoot(std::move(bounds));
    auto endParticles = std::make_unique<SceneObject>("EndLevelParticle");
    // The y and z are distinct values so that the particle test can show that only x follows the
    // screen edge.
    endParticles->transform().setPosition({0, 0.5f, 1});
    endParticles->addComponent<eng::ParticleSystem>();
    s.addRoot(std::move(endParticles));
    // One enemy and one rock inside the camera's trigger.
    for (const char* name : {"Enemy", "Rock"}) {
      auto o = std::make_unique<SceneObject>(name);
      // The tag is the one difference between the two objects. Both sit at the same place with the
      // same collider, so a difference in damage can only come from the tag.
      if (std::string(name) == "Enemy") o->setTag("Enemy");
      o->transform().setPosition({0.5f, 0.25f, 0});
      o->addComponent<eng::BoxCollider2D>()->setSize({0.4f, 0.4f});
      o->addComponent<DamageCounter>();
      s.addRoot(std::move(o));
    }
  }

  // Loads the scene and runs its first frame (the before-first-frame steps).
  MainScript* startLevel(const std::string& name = "Level7") {
    // An EXPECT and not an ASSERT, because googletest's ASSERT macros need a function that returns
    // void and this one returns the controller.
    EXPECT_TRUE(engine().loadSceneNow(name));
    tick();
    return MainScript::GetInstance();
  }

  eng::InputState& input() { return engine().system<eng::InputSystem>()->state(); }
  // Holds the key for one frame and lets go in the next, so actions on the press and actions on
  // the release both get their frame. One call costs two ticks of game time.
  void press(const char* key) {
    input().keyEvent(key, true);
    tick();
    input().keyEvent(key, false);
    tick();
  }

  // The effect manager as the first scene carries it; it stays across loads.
  SoundFxManager* makeSoundFx() {
    // Callers tick once after this and before they play anything, which gives the new component
    // its first frame.
    SceneObject* o = World::createObject("SoundFxManager");
    o->addComponent<eng::AudioSource>();
    return o->addComponent<SoundFxManager>();
  }
  // Silent, at a low rate so that long clips stay small.
  static eng::AudioClipRef clip(const std::string& name, float seconds) {
    eng::synth::PcmBuffer pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    // One sample per millisecond: a 20 second clip is 20000 zero samples.
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return eng::AudioClipRef::fromPcm(name, std::move(pcm));
  }
  // Counts the pooled players that are taken, hold this clip and are really playing. A count
  // rather than a yes or no lets a test notice the same music running twice.
  static int playersPlaying(SoundFxManager* fx, const eng::AudioClipRef& c) {
    int n = 0;
    for (const auto& p : fx->audioPlayers)
      if (p && !p->isAvailable && p->audioPlayer && p->audioPlayer->clip() == c &&
          p->audioPlayer->isPlaying())
        ++n;
    return n;
  }

  // World::find sees active objects only; these may be hidden.
  SceneObject* root(const std::string& name) {
    // Looks at the scene's top level only and returns the first match, or null. Nested objects,
    // such as the "Text" under the stage message, are reached with findChild.
    for (SceneObject* r : engine().activeScene()->roots())
      if (r->name() == name) return r;
    return nullptr;
  }
  // The fallback covers a missing object only. An object that is passed in must carry a TextMesh.
  std::string text(SceneObject* o) { return o ? o->getComponent<eng::TextMesh>()->text : "<none>"; }
  float cameraX() { return root("Main Camera")->transform().position().x; }

  LevelOptions options;
};

// Left over from a previous level: must not reach the next one.
TEST_F(MainScriptTest, ALevelStartEmptiesThePerLevelLookupsButKeepsTheRunsState) {
  // An object made before the load stands for last level's ship, and the static lookups are
  // pointed at it. After the start none of those checked may still refer to it.
  SceneObject* stale = World::createObject("Old ship");
  EnemyScript::player = stale;
  EnemyScript::numOfEnemiesCreated = 12;
  EnemyScript::numOfEnemiesDestroyedByPlayer = 9;
  PlayerWeaponScript::player = stale;
  ItemUpgradeScript::player = stale;
  ItemUpgradeScript::numberOfUpgradesCurrentlyActive = 3;
  ScreenBounds::bottomRightPosition = {9, 9, 0};
  GameEventManager::state = GameEventManager::GameStatePaused;

  startLevel();
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 0);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 0);
  // The new level may fill this lookup again, so the check asks only that the old ship is gone.
  // The weapon lookup below must be empty.
  EXPECT_NE(EnemyScript::player.get(), stale);
  EXPECT_FALSE(PlayerWeaponScript::player);
  EXPECT_NE(ItemUpgradeScript::player.get(), stale);
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 0);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStatePaused) << "run-long state stays";
  EXPECT_EQ(LevelManager::levelNo, 7);
}

TEST_F(MainScriptTest, TheActorsReachTheRunningControllerAndNoneOnceItsSceneIsGone) {
  EXPECT_EQ(LevelHost::current(), nullptr);
  MainScript* main = startLevel();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(LevelHost::current(), static_cast<LevelHost*>(main));
  // Sets the flag through the interface and reads it on the controller itself, which shows that
  // the actors' calls land on the live object.
  LevelHost::current()->SetDamageEnemies(true);
  EXPECT_TRUE(main->damageEnemies);

  // The first scene is registered with an empty builder, so no new controller can take the place
  // of the old one.
  ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
  tick();
  EXPECT_EQ(LevelHost::current(), nullptr);
}

TEST_F(MainScriptTest, LevelSevenStartsAtTheCameraOriginWithItsStageMessage) {
  Prefs::setInt("level7Lives", 4);  // the ship starts level 7 with what level 6 left it
  MainScript* main = startLevel();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->level, 7);
  EXPECT_EQ(LevelManager::levelNo, 7);
  EXPECT_TRUE(main->isTestingLevel);
  EXPECT_EQ(main->gameState, "inGame");
  EXPECT_EQ(main->firstLoadedLevelName, "Level7");
  EXPECT_EQ(text(root("LevelNumber")->findChild("Text")), "LVL 7");
  EXPECT_EQ(Prefs::getString("Game state"), "inGame");

  // Spawn(0): the camera at x = 0 (the ship has scrolled it one frame since), y and z kept.
  EXPECT_NEAR(cameraX(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(root("Main Camera")->transform().position().y, 0.25f);
  auto* camera = root("Main Camera")->getComponent<eng::Camera>();
  EXPECT_EQ(camera->cullingMask, 0x0f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 5.0f);
  auto* ship = root("Player")->getComponent<PlayerScript>();
  EXPECT_TRUE(ship->canShoot);
  EXPECT_TRUE(ship->camScrollEnabled);
  EXPECT_FALSE(ship->invincible);
  EXPECT_TRUE(root("Player")->getComponent<eng::SpriteRenderer>()->enabled());

  // The detector and the bullet limit at the right edge, half height, on the limit's z.
  const eng::Vec3 limit = root("BulletLimit")->transform().position();
  const eng::Vec3 detector = root("ActivationDetector")->transform().position();
  // Half the view width: 1.2 * 1280 / 720 = 2.1333, measured from a camera at x = 0.
  EXPECT_NEAR(limit.x, 1.2f * 1280.0f / 720.0f, 1e-4f);
  EXPECT_NEAR(limit.y, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(limit.z, 2.0f);
  EXPECT_EQ(detector, limit);

  // "STAGE 7" for 1.5 s; the lives for 3 s.
  SceneObject* message = root("WaveMessageObject");
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(text(message->findChild("Text")), "STAGE 7");
  EXPECT_TRUE(root("UI_Lifes")->activeSelf());
  EXPECT_EQ(text(root("UI_Lifes")), "@ x 4");
  EXPECT_TRUE(root("UI_InGame")->activeSelf());

  // The tick inside startLevel counts too: 1 + 87 = 88 frames, and 88 / 60 is 1.47 s. The later
  // marks follow in the same way, with 91, 178 and 181 frames.
  tick(87);  // 1.47 s
  EXPECT_TRUE(message->activeSelf());
  tick(3);  // 1.52 s
  EXPECT_FALSE(message->activeSelf());
  EXPECT_TRUE(root("UI_Lifes")->activeSelf());
  tick(87);  // 2.97 s
  EXPECT_TRUE(root("UI_Lifes")->activeSelf());
  tick(3);  // 3.02 s
  EXPECT_FALSE(root("UI_Lifes")->activeSelf());
}

// The display's own start step runs after the controller's in this scene, as
// in a level file where the display comes later.
TEST_F(MainScriptTest, ALaterLevelShowsItsCarriedScoreFromTheFirstFrame) {
  Prefs::setInt("level7StartingScore", 1250);
  startLevel();
  auto* display = root("ScoreDisplay")->getComponent<UiScoreScript>();
  ASSERT_TRUE(display->textMesh);
  EXPECT_EQ(display->textMesh->text, "0001250");
  // Ten more frames with the same text show that the display does not count up to the carried
  // score from zero.
  tick(10);
  EXPECT_EQ(display->textMesh->text, "0001250");
}

// For the game's developers, not its players: in the log file, and on the
// console only with --verbose.
TEST_F(MainScriptTest, TheBuildSettingsReminderStaysOffThePlayersConsole) {
  const std::string logPath = (std::filesystem::path(::testing::TempDir()) / "main-script-log.txt").string();
  // Must be open before the level starts, since the reminder is written during the start.
  ASSERT_TRUE(eng::Log::setFile(logPath));
  ::testing::internal::CaptureStderr();
  startLevel();
  const std::string console = ::testing::internal::GetCapturedStderr();
  // Closed before the file is read back, so that the whole log is on disk.
  eng::Log::closeFile();
  EXPECT_EQ(console.find("REMEMBER TO SET THE BUILD SETTINGS"), std::string::npos) << console;
  std::ifstream in(logPath);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find("warning: REMEMBER TO SET THE BUILD SETTINGS ACCORDINGLY TO SCENES HANDLING !"),
            std::string::npos);

  eng::Log::setVerbose(true);
  ::testing::internal::CaptureStderr();
  // Loads a second level because the reminder is written at a level start. The one from the first
  // start is already past.
  ASSERT_TRUE(engine().loadSceneNow("Level5"));
  tick();
  const std::string verbose = ::testing::internal::GetCapturedStderr();
  // The setting belongs to the log and not to this test, so it is put back for the tests that
  // follow.
  eng::Log::setVerbose(false);
  EXPECT_NE(verbose.find("REMEMBER TO SET THE BUILD SETTINGS"), std::string::npos);
}

// Checks the numbers behind the text: both the score fetched and the score shown must be 1250
// after the first frame.
TEST_F(MainScriptTest, TheScoreDisplayShowsTheShipsScoreAtOnce) {
  Prefs::setInt("level7StartingScore", 1250);
  Prefs::setInt("level7Lives", 2);
  startLevel();
  auto* display = root("ScoreDisplay")->getComponent<UiScoreScript>();
  EXPECT_EQ(display->scoreGet, 1250);
  EXPECT_EQ(display->scoreDisplay, 1250);
  EXPECT_EQ(text(root("UI_Lifes")), "@ x 2");
}

TEST_F(MainScriptTest, PAndThePauseKeysAreIgnoredWhileTheStageMessageShows) {
  MainScript* main = startLevel();
  // Two presses take four ticks, so with the start's tick about 0.08 s have passed and the 1.5 s
  // stage message is still up.
  press("p");
  press("r");
  EXPECT_FALSE(main->gamePause);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level7");
}

TEST_F(MainScriptTest, PPausesAndResumesTheGameClockButNotThePhysicsStepLength) {
  MainScript* main = startLevel();
  // Long enough for the stage message to go (1.5 s), which lets the pause key work, but short
  // enough that the lives (3 s) are still showing.
  run(2.0f);
  auto* probe = root("Main Camera")->getComponent<Probe>();

  press("p");
  EXPECT_TRUE(main->gamePause);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(probe->pauses, 1);

  // Paused: no physics steps, and the lives stay up (their 3 s wait counts game time).
  const int stepsBefore = probe->physicsSteps;
  // If the wait ran on real time, the lives would be hidden by now: 2 s before the pause and 5 s
  // during it are well past 3 s.
  run(5.0f);
  EXPECT_EQ(probe->physicsSteps, stepsBefore);
  EXPECT_TRUE(root("UI_Lifes")->activeSelf());

  press("p");
  EXPECT_FALSE(main->gamePause);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(probe->resumes, 1);
  const int stepsAfterResume = probe->physicsSteps;
  run(1.0f);
  // One second at 0.02 s a step is 50 steps. The margin of one covers time left over between
  // frames and steps.
  EXPECT_NEAR(probe->physicsSteps - stepsAfterResume, 50, 1);
  // 2 s before the pause and 1 s after it, with the frames of the start and the key presses, just
  // pass the 3 s of game time.
  EXPECT_FALSE(root("UI_Lifes")->activeSelf());
}

TEST_F(MainScriptTest, ThePadPauseButtonAndTheMenuKeyPauseToo) {
  // The menu key pauses and the pad button then resumes, so one run shows that both work the same
  // toggle.
  MainScript* main = startLevel();
  run(2.0f);
  press("menu");
  EXPECT_TRUE(main->gamePause);
  input().padButtonEvent(6, true);  // Start: the "Pause" button
  tick();
  input().padButtonEvent(6, false);
  tick();
  EXPECT_FALSE(main->gamePause);
}

TEST_F(MainScriptTest, AReleaseOfRLeavesForTheFirstSceneWithTheRunReset) {
  // The stored values differ from what the reset writes, so the checks after leaving cannot pass
  // on values left alone.
  Prefs::setInt("Level", 7);
  Prefs::setInt("Player score", 900);
  Prefs::setFloat("Spawn position", 12.5f);
  startLevel();
  run(2.0f);
  press("p");  // leaving from a pause starts the clock again
  ASSERT_TRUE(MainScript::GetInstance()->gamePause);

  // The key events are sent by hand instead of with press(), because the scene has to be checked
  // between the press and the release.
  input().keyEvent("r", true);
  tick();
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level7");  // a press alone does nothing
  input().keyEvent("r", false);
  tick();
  EXPECT_EQ(eng::Scenes::activeSceneName(), "FirstScene");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  // The default of -1 tells a stored 0 from a missing key. The same trick is used for the other
  // reset values.
  EXPECT_EQ(Prefs::getInt("Level", -1), 0);
  EXPECT_EQ(Prefs::getString("Game state"), "menu");
  EXPECT_EQ(Prefs::getInt("Player score", -1), 0);
  EXPECT_EQ(Prefs::getInt("Player lifes", -1), 3);
  EXPECT_EQ(Prefs::getFloat("Spawn position", -1), 0.0f);
  // The class-wide instance does not outlive its scene.
  EXPECT_EQ(MainScript::GetInstance(), nullptr);
}

TEST_F(MainScriptTest, EscapeAndMLeaveTooOnRelease) {
  for (const char* key : {"escape", "m"}) {
    // Leaving unloads the level, so each key needs a freshly started one.
    startLevel();
    run(2.0f);
    press(key);
    EXPECT_EQ(eng::Scenes::activeSceneName(), "FirstScene") << key;
  }
}

TEST_F(MainScriptTest, GotoNextLevelRaisesTheWinWithTheSharedLevelLeftAtTheOneWon) {
  MainScript* main = startLevel();
  auto* listener = root("GameScreen")->getComponent<WinListener>();
  GameEventManager::GameOverWin.subscribe(listener, &WinListener::OnGameOverWin);
  // The controller's own level moves from 7 to 8, while the shared number is still 7 both inside
  // the win handler and after the call. Listeners can therefore read the shared number as the
  // level just won.
  main->GotoNextLevel();
  EXPECT_EQ(listener->wins, 1);
  EXPECT_EQ(listener->levelNoWhenWon, 7);
  EXPECT_EQ(LevelManager::levelNo, 7);
  EXPECT_EQ(main->level, 8);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGameOverWin);
}

TEST_F(MainScriptTest, LevelNumbersFromSceneNames) {
  struct Case {
    const char* name;
    int level;
  };
  // The name must begin with "Level" and the rest must be one whole number. Spaces around it and a
  // sign are accepted. Trailing letters, a lone sign, or a value too large for an int give 0,
  // while 2147483647, the largest 32-bit int, still fits.
  const std::vector<Case> cases = {
      {"Level7", 7},   {"Level12", 12},         {"Level", 0},
      {"Level 7", 7},  {"Level7 ", 7},          {"Level+3", 3},
      {"Level-2", -2}, {"Level7b", 0},          {"Level-", 0},
      {"MyLevel7", 0}, {"Level99999999999", 0}, {"Level2147483647", 2147483647},
      {"Lev", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MainScript::levelFromSceneName(c.name), c.level) << c.name;
}

TEST_F(MainScriptTest, ASceneNamedLevelAloneGivesLevelZeroAndTheMenu) {
  // With no number in the name the level is 0, the controller does not count as testing a level,
  // and the start goes to the menu instead of the game.
  MainScript* main = startLevel("Level");
  EXPECT_EQ(main->level, 0);
  EXPECT_EQ(LevelManager::levelNo, 0);
  EXPECT_FALSE(main->isTestingLevel);
  // Not testing: the state comes from the store, "menu" stored when missing.
  EXPECT_EQ(main->gameState, "menu");
  EXPECT_EQ(Prefs::getString("Game state"), "menu");
  EXPECT_FALSE(root("Player")->activeSelf());
  EXPECT_FALSE(root("UI_InGame")->activeSelf());
  EXPECT_EQ(Prefs::getInt("Level", -1), 0);  // InitMenu resets the run
}

TEST_F(MainScriptTest, AFreshStoreGetsTheRunDefaults) {
  startLevel();
  // The default is 1 although level 7 is running: the start does not copy the scene's number into
  // the stored run. The score gets no default and its key stays absent.
  EXPECT_EQ(Prefs::getInt("Level", -1), 1);
  EXPECT_EQ(Prefs::getInt("Player lifes", -1), 3);
  EXPECT_EQ(Prefs::getInt("Give coins", -1), 1);
  EXPECT_FALSE(Prefs::hasKey("Player score"));
}

TEST_F(MainScriptTest, StoredRunValuesAreReadAtTheStart) {
  struct Case {
    int giveCoins;
    bool toggle;
  };
  // The toggle is stored as a number, 2 for on and 1 for off. Both values go through a full level
  // start, with the other keys written again each time.
  for (Case c : {Case{2, true}, Case{1, false}}) {
    Prefs::setInt("Give coins", c.giveCoins);
    Prefs::setFloat("Spawn position", 4.5f);
    Prefs::setInt("Player lifes", 1);
    MainScript* main = startLevel();
    EXPECT_EQ(main->toggleGiveCoins, c.toggle);
    EXPECT_FLOAT_EQ(main->checkpointPos, 4.5f);
    EXPECT_NEAR(cameraX(), 0.0f, 0.01f);  // a checkpoint does not move the start
    EXPECT_EQ(Prefs::getInt("Player lifes"), 1);
  }
}

TEST_F(MainScriptTest, StoredVolumesReachTheSlidersAndTheTriggers) {
  Prefs::setFloat("soundVolume", 0.25f);
  Prefs::setFloat("musicVolume", 0.456f);
  MainScript* main = startLevel();
  EXPECT_FLOAT_EQ(main->globalSoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(main->globalMusicVolume, 0.456f);
  EXPECT_FLOAT_EQ(EventScript::globalMusicVolume, 0.456f);
  EXPECT_FLOAT_EQ(root("SoundVolume")->getComponent<SliderBar>()->value, 25.0f);
  // Sliders work in whole percent: 0.456 is 45.6 percent and shows as 46, while the controller
  // keeps the exact 0.456.
  EXPECT_FLOAT_EQ(root("MusicVolume")->getComponent<SliderBar>()->value, 46.0f);
}

TEST_F(MainScriptTest, SliderMessagesSetAndStoreTheVolumes) {
  MainScript* main = startLevel();
  World::sendToAll("OnSoundVolumeChanged", 40.0f);
  // Sent as an int where the line above sends a float. Both kinds must arrive, and both are
  // percentages: 30 becomes 0.3.
  World::sendToAll("OnMusicVolumeChanged", 30);
  EXPECT_FLOAT_EQ(main->globalSoundVolume, 0.4f);
  EXPECT_FLOAT_EQ(Prefs::getFloat("soundVolume"), 0.4f);
  EXPECT_FLOAT_EQ(main->globalMusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(Prefs::getFloat("musicVolume"), 0.3f);
  EXPECT_FLOAT_EQ(EventScript::globalMusicVolume, 1.0f);  // the triggers keep what they got at the start
}

TEST_F(MainScriptTest, TheLastLifeInATestedLevelHandsOverToTheLostScreen) {
  Prefs::setInt("Level", 7);
  MainScript* main = startLevel();
  run(2.0f);
  // Opened just before Die so that it holds only what the death causes.
  eng::test::LogCapture logs;
  main->Die();
  EXPECT_EQ(text(root("UI_Lifes")), "GAME OVER");
  EXPECT_TRUE(root("UI_Lifes")->activeSelf());
  // The lost screen is not shown within the call itself but follows after a short wait, so the
  // same text is looked for again 0.15 s later.
  EXPECT_FALSE(logs.contains("GameScreenController::ShowGameLostScreen"));
  run(0.15f);
  EXPECT_TRUE(logs.contains("GameScreenController::ShowGameLostScreen"));
  EXPECT_FALSE(root("Player")->getComponent<PlayerScript>()->camScrollEnabled);
  EXPECT_EQ(Prefs::getInt("Level"), 7);  // a tested level keeps the run
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level7");
}

TEST_F(MainScriptTest, SaveLevelStoresTheRunAndReloadsTheLevel) {
  MainScript* main = startLevel();
  auto* ship = root("Player")->getComponent<PlayerScript>();
  // Score and lives are set on the ship and the checkpoint on the controller, since SaveLevel
  // gathers the run from both.
  ship->score = 420;
  ship->lifes = 2;
  main->checkpointPos = 8;
  main->SaveLevel();
  // The reload is seen after this frame. From here on the old controller and ship are gone, so
  // their pointers must not be followed and main is only compared as an address.
  tick();
  EXPECT_EQ(Prefs::getString("Game state"), "inGame");
  EXPECT_EQ(Prefs::getInt("Player score"), 420);
  EXPECT_EQ(Prefs::getInt("Player lifes"), 2);
  EXPECT_FLOAT_EQ(Prefs::getFloat("Spawn position"), 8.0f);
  EXPECT_EQ(Prefs::getInt("Level"), 7);
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level7");
  EXPECT_NE(MainScript::GetInstance(), main);  // a fresh scene
}

TEST_F(MainScriptTest, QuittingTheApplicationResetsTheSavedRun) {
  Prefs::setInt("Level", 7);
  startLevel();
  // Calls the quit hook directly, without leaving the level first, so the reset cannot come from
  // the way out through the first scene.
  engine().appQuit();
  EXPECT_EQ(Prefs::getInt("Level", -1), 0);
  EXPECT_EQ(Prefs::getString("Game state"), "menu");
}

TEST_F(MainScriptTest, TheBlastDamagesEveryEnemyInViewFiftyPerPhysicsStep) {
  MainScript* main = startLevel();
  run(0.5f);
  auto* enemy = root("Enemy")->getComponent<DamageCounter>();
  auto* rock = root("Rock")->getComponent<DamageCounter>();
  EXPECT_EQ(enemy->hits, 0);
  EXPECT_EQ(enemy->hidden, 0);  // the start's camera move sends nothing that lasts

  main->damageEnemies = true;
  // Damage comes once per physics step of 0.02 s, so one second gives about 50 hits. The total is
  // checked against the real hit count, which may be off by one.
  run(1.0f);
  main->damageEnemies = false;
  EXPECT_NEAR(enemy->hits, 50, 1);
  EXPECT_FLOAT_EQ(enemy->total, 50.0f * static_cast<float>(enemy->hits));
  EXPECT_EQ(rock->hits, 0);  // only objects tagged "Enemy"
  const int hits = enemy->hits;
  run(0.5f);
  EXPECT_EQ(enemy->hits, hits);

  main->disableEnemies = true;
  // Three frames are 0.05 s, which holds only two or three physics steps. The check therefore asks
  // for more than zero and for equal counts on both objects, not for a fixed number.
  tick(3);
  main->disableEnemies = false;
  EXPECT_GT(enemy->hidden, 0);
  EXPECT_EQ(rock->hidden, enemy->hidden);  // every collider in view, tagged or not
}

TEST_F(MainScriptTest, TheEndOfLevelParticlesRideTheRightEdgeOnceStarted) {
  MainScript* main = startLevel();
  SceneObject* particles = root("EndLevelParticle");
  // buildLevel does not hand this system to the controller, so a set pointer means the start found
  // it in the scene.
  ASSERT_TRUE(main->endLevelParticleSystem);
  EXPECT_FALSE(particles->activeSelf());
  EXPECT_FALSE(main->endLevelParticleSystem->emissionEnabled());
  run(2.0f);

  main->StartEndLevelParticle();
  EXPECT_TRUE(particles->activeSelf());
  EXPECT_TRUE(main->endLevelParticleSystem->emissionEnabled());
  // The stats object is moved far above the view, which is only 2.4 units high.
  EXPECT_EQ(root("Stats")->transform().position(), (eng::Vec3{0, 300, 0}));
  run(1.0f);
  // Each frame it takes the right edge of the frame before; y and z stay.
  const eng::Vec3 p = particles->transform().position();
  EXPECT_NEAR(p.x, ScreenBounds::bottomRightPosition.x, 0.01f);
  // The view's half width is about 2.13 and the camera only started at x = 0, so a value above 2
  // shows that the particles left their starting x of 0.
  EXPECT_GT(p.x, 2.0f);
  EXPECT_FLOAT_EQ(p.y, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 1.0f);
}

TEST_F(MainScriptTest, TheDebugBarTogglesGiveCoinsAndInvincibility) {
  MainScript* main = startLevel();
  run(2.0f);
  auto click = [&](eng::Vec2 at) { guiClick(at); };
  EXPECT_FALSE(main->showDebugGUI);  // the ship hides it when it restarts
  // The point lies inside the "Give coins" button, but the bar is hidden, so the stored default of
  // 1 must stay.
  click({60, 700});
  EXPECT_EQ(Prefs::getInt("Give coins"), 1);

  main->showDebugGUI = true;
  eng::test::LogCapture logs;
  // With a height of 720 the button covers x 40 to 120 and y 690 to 710, so (60, 700) hits it. The
  // click at x = 350 falls within 310 to 410 in the same way.
  click({60, 700});  // "Give coins" at (40, H - 30, 80, 20)
  EXPECT_TRUE(main->toggleGiveCoins);
  EXPECT_EQ(Prefs::getInt("Give coins"), 2);
  EXPECT_TRUE(logs.contains("Give coins = 2"));
  click({350, 700});  // "Invincible" at (310, H - 30, 100, 20)
  EXPECT_TRUE(root("Player")->getComponent<PlayerScript>()->invincible);
  click({60, 700});
  EXPECT_EQ(Prefs::getInt("Give coins"), 1);
}

// ---- music ------------------------------------------------------------------------

TEST_F(MainScriptTest, MusicStartsInTheSameFrameUnlessTheSameClipIsPlaying) {
  MainScript* main = startLevel();
  SoundFxManager* fx = makeSoundFx();
  tick();
  const eng::AudioClipRef music = clip("level_music", 20);

  main->MusicPlay(music, true, false, 0, 0.5f);
  EXPECT_EQ(main->musicAudioClip, music);
  // Checked without a tick in between, so the music has to start within the call when the clip is
  // not yet playing.
  EXPECT_EQ(playersPlaying(fx, music), 1);
  EXPECT_FLOAT_EQ(fx->GetAudioPlayerPlaying(music)->audioPlayer->volume(), 0.5f);

  // The same clip is still playing, so the second start waits one frame. The count is 1 right
  // after the call and 2 after the tick, as the first player goes on.
  main->MusicPlay(music, true, false, 0, 0.5f);
  EXPECT_EQ(playersPlaying(fx, music), 1);  // gives the playing one a frame
  tick();
  EXPECT_EQ(playersPlaying(fx, music), 2);
}

TEST_F(MainScriptTest, AMusicDelayCountsGameTimeAndAOneShotPlaysAtTheEffectVolume) {
  MainScript* main = startLevel();
  SoundFxManager* fx = makeSoundFx();
  // Differs from the 0.2 passed to MusicPlay below, so the volume that is heard shows which of the
  // two was used.
  fx->SetGlobalVolume(0.8f);
  tick();
  const eng::AudioClipRef jingle = clip("jingle", 2);
  main->MusicPlay(jingle, false, false, 0.5f, 0.2f);
  EXPECT_EQ(main->musicAudioClip, jingle);  // recorded before the wait
  // Just short of the 0.5 s delay. The further 0.1 s brings it to 0.55 s, just past it.
  run(0.45f);
  EXPECT_FALSE(fx->IsPlaying(jingle));
  run(0.1f);
  ASSERT_TRUE(fx->IsPlaying(jingle));
  EXPECT_FLOAT_EQ(fx->GetAudioPlayerPlaying(jingle)->audioPlayer->volume(), 0.8f);
}

TEST_F(MainScriptTest, MusicStopFadesOnlyWhenAsked) {
  MainScript* main = startLevel();
  SoundFxManager* fx = makeSoundFx();
  tick();
  // Far longer than the ten seconds the test runs, so silence at the end comes from the fade and
  // not from the clip running out.
  const eng::AudioClipRef music = clip("level_music", 60);
  main->MusicPlay(music, true, false, 0, 0.5f);
  main->MusicStop(false);
  run(5.0f);
  EXPECT_TRUE(fx->IsPlaying(music));
  main->MusicStop(true);
  run(5.0f);  // 0.5 fades out in 4 s
  EXPECT_FALSE(fx->IsPlaying(music));
}

TEST_F(MainScriptTest, TheMusicSliderSetsThePlayingMusicsVolume) {
  MainScript* main = startLevel();
  SoundFxManager* fx = makeSoundFx();
  tick();
  const eng::AudioClipRef music = clip("level_music", 20);
  main->MusicPlay(music, true, false, 0, 1.0f);
  // The music was started at full volume, so 0.3 on its player shows that the message reaches a
  // clip already playing. The effect slider sets the manager's global volume instead.
  World::sendToAll("OnMusicVolumeChanged", 30.0f);
  EXPECT_FLOAT_EQ(fx->GetAudioPlayerPlaying(music)->audioPlayer->volume(), 0.3f);
  World::sendToAll("OnSoundVolumeChanged", 60.0f);
  EXPECT_FLOAT_EQ(fx->globalVolume, 0.6f);
}

TEST_F(MainScriptTest, ALevelStartStopsEverySoundStillPlaying) {
  emptyScene("FirstScene");
  SoundFxManager* fx = makeSoundFx();
  tick();
  const eng::AudioClipRef ambience = clip("ambience", 30);
  fx->Loop(ambience, 1.0f);
  // Makes sure the loop is really running first, or the check after the level start would prove
  // nothing.
  ASSERT_TRUE(fx->IsPlaying(ambience));
  startLevel();
  EXPECT_FALSE(fx->IsPlaying(ambience));
}

// ---- the debug wipe ---------------------------------------------------------------

TEST_F(MainScriptTest, ANormalStartNeverDeletesKeys) {
  Prefs::setInt("coins", 50);
  Prefs::setInt("level3", 1200);
  Prefs::setInt("level4isUnlocked", 1);
  // Writes the values out before the restart, so that the new engine has them to read.
  engine().prefs().flush();
  restart();
  // The restart leaves a new engine without systems or scenes. The second restart below needs no
  // such call, as only stored values are read after it.
  setUpEngine();

  startLevel();
  run(0.5f);
  // A second level in the same run, since a wipe could also come at a later start.
  startLevel("Level5");
  engine().prefs().flush();
  restart();
  EXPECT_EQ(Prefs::getInt("coins"), 50);
  EXPECT_EQ(Prefs::getInt("level3"), 1200);
  EXPECT_EQ(Prefs::getInt("level4isUnlocked"), 1);
}

TEST_F(MainScriptTest, TheDebugWipeRunsOncePerRun) {
  options.debugDeleteAllPreferences = true;
  Prefs::setInt("coins", 50);
  startLevel();
  EXPECT_FALSE(Prefs::hasKey("coins"));
  EXPECT_TRUE(MainScript::hasDeletedAllPreferences);
  // Written after the first wipe. The second level is built with the option still on, so this key
  // survives only because the static flag remembers that the wipe has been done.
  Prefs::setInt("coins", 7);
  startLevel("Level5");
  EXPECT_EQ(Prefs::getInt("coins"), 7);
}

TEST_F(MainScriptTest, NoShippedSceneSetsTheDebugWipe) {
  const std::filesystem::path scenes = engine().assetPath("scenes");
  // Without this stop, a missing folder could not be told from a folder with nothing wrong in it.
  ASSERT_TRUE(std::filesystem::is_directory(scenes));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for the bare name in the text of the file, so a scene that mentions the option fails
    // even if it sets it to false.
    EXPECT_EQ(content.find("debugDeleteAllPreferences"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace starlane
