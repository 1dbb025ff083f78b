/*
 * Takes a level from scene load to its end, with the preferences carrying the run from one load to
 * the next. onCreate settles the level number and finds the scene's objects, onStart hands out the
 * stored volumes, and Restart enters the menu or the game according to gameState. InitGame readies
 * the ship, places the camera through Spawn and shows the stage message. During play onUpdate
 * handles pausing and leaving, while Die, GotoNextLevel and SaveLevel deal with a level's end.
 * Event triggers start and stop music through the methods near the end.
 */
#include "core/level/main_script.h"

#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"
#include "core/game_event_manager.h"
#include "core/level/event_script.h"
#include "core/level/level_screens.h"
#include "core/level_reset.h"
#include "core/messages.h"
#include "core/screen_bounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "items/ui_score_script.h"
#include "player/player_script.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "weapons/weapon_messages.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace starlane {

namespace keys = pref_keys;
using eng::Input;
using eng::Prefs;
using eng::SceneObject;
using eng::World;

// These methods are reachable by message name, so renaming one also changes the name its senders
// must use.
STARLANE_MESSAGES(MainScript, STARLANE_MSG(ExitMenu), STARLANE_MSG(RestartAfterGameOver),
                  STARLANE_MSG(SaveLevel), STARLANE_MSG(GamePauseEnable), STARLANE_MSG(GamePauseResume),
                  STARLANE_MSG(Die), STARLANE_MSG(GotoNextLevel), STARLANE_MSG(StartEndLevelParticle),
                  STARLANE_MSG(ShowMessage), STARLANE_MSG(OnSoundVolumeChanged),
                  STARLANE_MSG(OnMusicVolumeChanged))

namespace {

// Both words are written to the preferences and compared again after a scene load, so a changed
// spelling would no longer match a state already stored.
constexpr std::string_view kMenu = "menu";
constexpr std::string_view kInGame = "inGame";

// The result may be null, so callers test it before use.
SoundFxManager* soundFx() { return SoundFxManager::mInstance.get(); }

void playEffect(const eng::AudioClipRef& clip) {
  if (!clip) return;
  if (SoundFxManager* fx = soundFx()) fx->Play(clip);
}

// An object the scene does without is skipped, which lets callers pass their references untested.
void setActive(const eng::Ref<SceneObject>& o, bool active) {
  if (SceneObject* obj = o.get()) obj->setActive(active);
}

// Hides the picture only; the object stays active.
void setSpriteShown(SceneObject* o, bool shown) {
  if (!o) return;
  if (auto* sprite = o->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(shown);
}

void drawOn(const eng::Ref<SceneObject>& o, const char* sortingLayer, int order) {
  if (!o) return;
  if (auto* r = o->getComponent<eng::Renderer>()) {
    r->sortingLayerName = sortingLayer;
    r->sortingOrder = order;
  }
}

// Unlike drawOn, this leaves the order within the layer as it was.
void drawOnLayer(const eng::Ref<SceneObject>& o, const char* sortingLayer) {
  if (!o) return;
  if (auto* r = o->getComponent<eng::Renderer>()) r->sortingLayerName = sortingLayer;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

MainScript::MainScript() = default;

// Objects that onCreate looks up by name or tag, such as player and helpPopup, are not listed,
// since each scene load finds them anew.
void MainScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("multipleScenesHandling", &MainScript::multipleScenesHandling)
      .add("level", &MainScript::level)
      .add("soundPlayStart", &MainScript::soundPlayStart)
      .add("soundSpawnIntro", &MainScript::soundSpawnIntro)
      .add("soundGameOver", &MainScript::soundGameOver)
      .add("lockFramerate", &MainScript::lockFramerate)
      .add("framerate", &MainScript::framerate)
      .add("particleStarsFar", &MainScript::particleStarsFar)
      .add("particleStarsClose", &MainScript::particleStarsClose)
      .add("uiInGame", &MainScript::uiInGame)
      .add("uiScore", &MainScript::uiScore)
      .add("uiLifes", &MainScript::uiLifes)
      .add("uiText", &MainScript::uiText)
      .add("regularLayerMask", &MainScript::regularLayerMask)
      .add("excludeEnemiesLayerMask", &MainScript::excludeEnemiesLayerMask)
      .add("debugDeleteAllPreferences", &MainScript::debugDeleteAllPreferences)
      .add("showDebugGUI", &MainScript::showDebugGUI)
      .add("isNextLevel", &MainScript::isNextLevel);
}

// Drops the first five characters whatever they are, trims blanks and reads a decimal number with
// an optional sign. "Level12" and "Level 12" both give 12 and "Level-3" gives -3. A name with no
// digits after the prefix, with any other character there, or with a number outside the range of
// int gives 0.
int MainScript::levelFromSceneName(const std::string& sceneName) {
  if (sceneName.size() < 5) return 0;
  std::string_view s(sceneName);
  s.remove_prefix(5);
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // One more than the largest int is let through, because with a minus sign it is the smallest
    // int; the range check after the sign is applied turns away the positive case. Stopping here
    // also keeps a long row of digits from overflowing value.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return 0;
  return static_cast<int>(value);
}

// Prefers a camera on this object and falls back to the main one. Callers test the result for
// null.
eng::Camera* MainScript::camera() const {
  if (auto* own = getComponent<eng::Camera>()) return own;
  return eng::Camera::main();
}

// Without a ship in the scene the base is 3 lives.
int MainScript::lifesBase() const { return playerScript ? playerScript->lifesBase : 3; }

// Does nothing until Restart has looked up the text mesh.
void MainScript::setLifesText(const std::string& text) {
  if (uiLifesTextMesh) uiLifesTextMesh->text = text;
}

// ---- creation and start --------------------------------------------------------

void MainScript::onCreate() {
  firstLoadedLevelName = eng::Scenes::activeSceneName();
  helpPopup = World::find("HelpPopup");

  // Comes before this object publishes itself, so the reset is done first and the new level's
  // state is set up after it.
  LevelReset::runAll();

  INSTANCE = this;
  setCurrent(*this, *this);

  if (debugDeleteAllPreferences)
    eng::Log::warning("MainScript: debugDeleteAllPreferences is set: every preference is wiped; turn it off");
  eng::Log::developer("REMEMBER TO SET THE BUILD SETTINGS ACCORDINGLY TO SCENES HANDLING !");
  eng::Log::developer("{}", multipleScenesHandling ? "(you are using 'multipleScenesHandling' attribute)"
                                                 : "(you are NOT using 'multipleScenesHandling' attribute)");

  // The flag belongs to the class, so a MainScript created by a later scene load does not wipe the
  // preferences again. The wipe also has to come before onStart and Restart, which read them.
  if (debugDeleteAllPreferences && !hasDeletedAllPreferences) {
    hasDeletedAllPreferences = true;
    Prefs::deleteAll();
  }

  player = World::findWithTag("Player");
  playerScript = player ? player->getComponent<PlayerScript>() : nullptr;
  waveMessageObject = World::find("WaveMessageObject");

  // A scene opened directly under a level name is played as a test: "Level 4" sets level 4 and the
  // inGame state, and isTestingLevel then makes Restart ignore the stored level and state. A name
  // that yields no positive number sets level but starts no test. With isNextLevel on, the level
  // field stands as it was set.
  if (firstLoadedLevelName.find("Level") != std::string::npos && !isNextLevel) {
    level = levelFromSceneName(firstLoadedLevelName);
    if (level > 0) {
      LevelManager::levelNo = level;
      isTestingLevel = true;
      gameState = kInGame;
    }
    eng::Log::info("Skipping to levelNumber={}", level);
  }

  LevelManager::levelNo = level;
  if (SceneObject* label = World::find("LevelNumber/Text"))
    if (auto* text = label->getComponent<eng::TextMesh>()) text->text = "LVL " + std::to_string(level);

  // The system is kept in a member while its object is switched off, and StartEndLevelParticle
  // uses that member to turn both the object and the emission on again.
  if (SceneObject* particles = World::find("EndLevelParticle")) {
    endLevelParticleSystem = particles->getComponent<eng::ParticleSystem>();
    if (endLevelParticleSystem) endLevelParticleSystem->setEmissionEnabled(false);
    particles->setActive(false);
  }
}

void MainScript::onStart() {
  // Volumes are stored from 0 to 1 and default to full when nothing has been stored yet.
  globalSoundVolume = Prefs::getFloat(keys::kSoundVolume, 1);
  globalMusicVolume = Prefs::getFloat(keys::kMusicVolume, 1);
  EventScript::globalMusicVolume = globalMusicVolume;
  const std::pair<const char*, float> sliders[] = {{"SoundVolume", globalSoundVolume},
                                                   {"MusicVolume", globalMusicVolume}};
  // The sliders count from 0 to 100. Rounding hides the float error of the product, so a stored
  // 0.35 shows as 35.
  for (const auto& [name, volume] : sliders)
    if (SceneObject* o = World::find(name))
      if (auto* slider = o->getComponent<VolumeSlider>()) slider->SetValue(std::nearbyint(volume * 100));
  Restart();
}

// Sets up sound, drawing order and preferences, then enters the menu or the game. Missing
// preferences get their defaults before the level and state are chosen, because those choices read
// them.
void MainScript::Restart() {
  setActive(waveMessageObject, false);
  if (SoundFxManager* fx = soundFx()) fx->StopAllSounds();

  if (lockFramerate) eng::Time::setTargetFrameRate(framerate);

  // Both star fields share a layer; the far one takes the lower order so that it lies behind the
  // close one.
  drawOn(particleStarsFar, "Default", -3);
  drawOn(particleStarsClose, "Default", -2);
  // Without a score object the text and the lives keep the layers they already had.
  if (uiScore) {
    drawOnLayer(uiText, "UI");
    drawOnLayer(uiLifes, "UI");
    drawOnLayer(uiScore, "UI");
  }
  uiLifesTextMesh = uiLifes ? uiLifes->getComponent<eng::TextMesh>() : nullptr;

  // Only an absent key gets the default of 1; the 0 written by GameDataReset counts as present and
  // is kept.
  if (!Prefs::hasKey(keys::kLevel)) Prefs::setInt(keys::kLevel, 1);
  if (!Prefs::hasKey(keys::kPlayerLifes)) Prefs::setInt(keys::kPlayerLifes, lifesBase());
  // Stored as 1 for off and 2 for on. Any other number leaves the toggle as it is.
  if (!Prefs::hasKey(keys::kGiveCoins)) {
    Prefs::setInt(keys::kGiveCoins, 1);
    toggleGiveCoins = false;
  } else {
    int giveCoins = Prefs::getInt(keys::kGiveCoins);
    if (giveCoins == 2) toggleGiveCoins = true;
    if (giveCoins == 1) toggleGiveCoins = false;
  }
  if (Prefs::hasKey(keys::kSpawnPosition)) checkpointPos = Prefs::getFloat(keys::kSpawnPosition);

  if (multipleScenesHandling && !isTestingLevel) level = Prefs::getInt(keys::kLevel);

  // A test run keeps the inGame state set by onCreate and so skips the menu.
  if (!isTestingLevel) {
    if (Prefs::hasKey(keys::kGameState)) {
      gameState = Prefs::getString(keys::kGameState);
    } else {
      Prefs::setString(keys::kGameState, std::string(kMenu));
      gameState = kMenu;
    }
  }
  // A stored word other than these two starts neither.
  if (gameState == kMenu)
    InitMenu();
  else if (gameState == kInGame)
    startRoutine(InitGame());

  if (level > 1) setActive(helpPopup, false);
}

// Entering the menu discards the stored run through GameDataReset. The ship is switched off here,
// so InitGame has to activate it again.
void MainScript::InitMenu() {
  eng::Log::info("InitMenu");
  setActive(uiInGame, false);
  Prefs::setString(keys::kGameState, std::string(kMenu));
  gameState = kMenu;
  GameDataReset();
  setActive(player, false);
}

eng::Routine MainScript::ExitMenu() {
  // This state matches neither the menu nor the game, so onUpdate ignores its quit, pause and
  // leave keys during the wait.
  gameState = "exitMenu";
  if (soundPlayStart) {
    playEffect(soundPlayStart);
    auto* own = getComponent<eng::AudioSource>();
    // The wait lasts as long as the clip on this object's own audio source; without one the game
    // starts at once.
    if (own && own->clip()) co_await eng::waitSeconds(own->clip().length());
  }
  startRoutine(InitGame());
}

eng::Routine MainScript::InitGame() {
  Prefs::setString(keys::kGameState, std::string(kInGame));
  gameState = kInGame;
  setActive(player, true);
  // The ship is active from here on, but its sprite comes back only after the level has been
  // requested and the in-game UI is up.
  setSpriteShown(player.get(), false);
  SceneObject* exhaust = World::find("Exhaust");
  setSpriteShown(exhaust, false);

  // The level is loaded beside the current scene, so this controller stays in place. A level below
  // 1 asks for scene 0.
  if (multipleScenesHandling && !isTestingLevel) eng::Scenes::loadAdditive(level > 0 ? level : 0);

  setActive(uiInGame, true);
  setActive(uiLifes, false);
  setSpriteShown(player.get(), true);

  // The ship restarts before its score and lives are read below, so the display shows the values
  // it begins with.
  if (playerScript) playerScript->Restart();
  setSpriteShown(exhaust, true);

  uiScoreScript = World::findObjectOfType<UiScoreScript>();
  if (uiScoreScript && playerScript) {
    uiScoreScript->scoreGet = playerScript->score;
    uiScoreScript->UpdateScoreEntryDirect();
  }

  // Read back so that a later SaveLevel stores the same checkpoint unless a trigger has changed it
  // meanwhile.
  checkpointPos = Prefs::getFloat(keys::kSpawnPosition, 0);
  Spawn(0);

  // Runs beside this routine: the stage message goes after 1.5 seconds, the lives display after 3.
  startRoutine(ShowStartLevelMessage("STAGE " + std::to_string(level)));

  if (playerScript) setLifesText("@ x " + std::to_string(playerScript->lifes));
  setActive(uiLifes, true);

  // The bullet limit and the activation detector ride the right edge of the view.
  if (eng::Camera* cam = camera()) {
    // Takes the middle of the right edge: on a 1920 by 1080 screen the point is (1920, 540). This
    // has to follow Spawn, which moves the camera the point is converted with.
    const eng::Vec3 edge = cam->screenToWorldPoint(
        {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height() / 2), 0});
    SceneObject* bulletLimit = World::find("BulletLimit");
    SceneObject* detector = World::find("ActivationDetector");
    if (bulletLimit)
      bulletLimit->transform().setPosition({edge.x, edge.y, bulletLimit->transform().position().z});
    if (detector) {
      // The detector takes the bullet limit's depth if there is one and otherwise keeps its own.
      const float z =
          bulletLimit ? bulletLimit->transform().position().z : detector->transform().position().z;
      detector->transform().setPosition({edge.x, edge.y, z});
    }
  }

  playEffect(soundSpawnIntro);

  co_await eng::waitSeconds(3.0f);
  setActive(uiLifes, false);
}

// ---- messages --------------------------------------------------------------------

eng::Routine MainScript::ShowStartLevelMessage(std::string message) {
  if (!waveMessageObject) co_return;
  ShowMessage(message);
  co_await eng::waitSeconds(1.5f);
  // Hiding the box also gives the keys back, since onUpdate returns early while it is active.
  setActive(waveMessageObject, false);
}

// Leaves the box up when it returns; hiding it is up to the caller, as ShowStartLevelMessage does.
void MainScript::ShowMessage(std::string message) {
  SceneObject* box = waveMessageObject.get();
  if (!box) return;
  box->setActive(true);
  if (SceneObject* textObject = box->findChild("Text"))
    if (auto* text = textObject->getComponent<eng::TextMesh>()) text->text = message;
  if (auto* animation = box->getComponent<eng::LegacyAnimation>()) {
    // Rewinding makes a message that arrives during the animation play it from the start.
    animation->rewind();
    animation->play();
  }
}

eng::Routine MainScript::WaitASec(float time) { co_await eng::waitSeconds(time); }

// ---- play --------------------------------------------------------------------------

void MainScript::Spawn(float camXpos) {
  if (playerScript) {
    // The ship cannot be hurt and the scroll is held while the camera jumps; both are set again
    // below once it is in place.
    playerScript->invincible = true;
    playerScript->camScrollEnabled = false;
  }
  if (eng::Camera* cam = camera()) {
    // Moving the camera with the enemies out of view keeps them from waking on the way.
    cam->farClipPlane = 0.31f;
    disableEnemies = true;
    eng::Transform& t = cam->transform();
    const eng::Vec3 p = t.position();
    // Only x changes, so the camera keeps its height and depth.
    t.setPosition({camXpos, p.y, p.z});
    cam->cullingMask = excludeEnemiesLayerMask;
    disableEnemies = false;
    cam->farClipPlane = 5;
  }
  if (playerScript) {
    playerScript->setEnabled(true);
    playerScript->camScrollEnabled = true;
    // The debug bar's toggle decides here, so an invincibility chosen there survives a spawn.
    playerScript->invincible = toggleInvincible;
    playerScript->canShoot = true;
  }
  // Restores the normal view after the mask without enemies used for the jump; leaving this out
  // would keep them undrawn.
  if (eng::Camera* cam = camera()) cam->cullingMask = regularLayerMask;
}

void MainScript::onUpdate() {
  // While a message box is up, the pause, leave and quit keys are not read and the end particles
  // do not move.
  if (waveMessageObject && waveMessageObject->activeSelf()) return;

  if (endLevelParticleSystem && endLevelParticleSystem->isEmitting()) {
    // Keeps the particles at the right edge of the view as the camera scrolls, with their own
    // height and depth.
    eng::Transform& t = endLevelParticleSystem->transform();
    const eng::Vec3 p = t.position();
    t.setPosition({ScreenBounds::bottomRightPosition.x, p.y, p.z});
  }

  if (gameState == kMenu && Input::getKeyDown("escape")) eng::Engine::current().requestQuit();

  if (gameState == kInGame) {
    // Looked up only on a key event: a scan of the scene is not for every frame.
    auto screenHasBackKeys = [] {
      const auto* screen = World::findObjectOfType<BackKeyScreen>();
      return screen && screen->AnswersBackKeys();
    };
    // P and the Pause button work even when a screen answers the back keys; only Menu gives way to
    // it.
    if (Input::getKeyDown("p") || (Input::getKeyDown("menu") && !screenHasBackKeys()) ||
        Input::getButtonDown("Pause")) {
      // The options or a tutorial page stopped the clock: only they start it again.
      if (const auto* screen = World::findObjectOfType<BackKeyScreen>(); screen && screen->HoldsTheClock()) return;
      if (gamePause)
        GamePauseResume();
      else
        GamePauseEnable();
      // Ends the frame here, so a pause key and a leave key arriving together cannot both take
      // effect.
      return;
    }
    // Leaving reacts to the release of a key, while pausing reacts to the press. Only Escape gives
    // way to a screen that answers the back keys.
    if ((Input::getKeyUp("escape") && !screenHasBackKeys()) || Input::getKeyUp("m") || Input::getKeyUp("r")) {
      // Resumes first, so that a clock stopped at 0 is not carried into the scene loaded next.
      if (gamePause) GamePauseResume();
      GameDataReset();
      eng::Scenes::load(0);
    }
  }
}

void MainScript::GamePauseEnable() {
  gamePause = true;
  eng::Time::setTimeScale(0);
  eng::Time::setFixedDeltaTime(kPhysicsStep);
  // Sent last, so receivers find the flag set and the clock already stopped.
  World::sendToAll(msg::OnPauseGame);
}

// Besides the pause key, the leave keys, GameOver and SaveLevel use this, each only while
// gamePause is set, so the resume message is not sent for a game that was running.
void MainScript::GamePauseResume() {
  gamePause = false;
  eng::Time::setTimeScale(1);
  eng::Time::setFixedDeltaTime(kPhysicsStep);
  World::sendToAll(msg::OnResumeGame);
}

void MainScript::onTriggerStay(eng::Collider2D& other) {
  SceneObject& o = other.object();
  if (disableEnemies) o.sendMessageUpwards(msg::OnBecameInvisible);
  // While damageEnemies is on, each contact report costs an enemy 50. The message goes upwards
  // because the collider may sit on a child of the object that handles it.
  if (damageEnemies && o.compareTag("Enemy")) o.sendMessageUpwards(msg::ApplyDamageMessageReceiver, 50);
}

// ---- the end of a level ---------------------------------------------------------------

void MainScript::Die() {
  // A test run keeps the stored data; it ends in the lost-level dialog, whereas a normal run
  // returns to scene 0.
  if (!isTestingLevel) GameDataReset();
  startRoutine(GameOver());
}

eng::Routine MainScript::GameOver() {
  // The wait below counts game time, so with the clock still stopped it would not end.
  if (gamePause) GamePauseResume();
  playEffect(soundGameOver);
  // The lives display doubles as the game over sign, so its text is replaced before it is shown.
  setLifesText("GAME OVER");
  setActive(uiLifes, true);
  co_await eng::waitSeconds(0.1f);
  if (isTestingLevel)
    ShowGameOverScreen();
  else
    eng::Scenes::load(0);
}

// Holds the camera behind the dialog. A scene without such a screen shows none.
void MainScript::ShowGameOverScreen() {
  if (playerScript) playerScript->camScrollEnabled = false;
  if (auto* screen = World::findObjectOfType<LostLevelScreen>()) screen->ShowGameLostScreen();
}

void MainScript::GotoNextLevel() {
  // The shared level still names the level just won while its end dialog runs.
  LevelManager::levelNo = level;
  // After winning level 4, levelNo stays 4 and level becomes 5, so a following SaveLevel stores
  // and loads 5.
  ++level;
  GameEventManager::TriggerGameOverWin();
}

// Resets the run only: the volumes and the coin setting stay. It writes the menu state to the
// preferences but leaves the gameState member alone, so InitMenu sets that itself.
void MainScript::GameDataReset() {
  Prefs::setString(keys::kGameState, std::string(kMenu));
  Prefs::setInt(keys::kPlayerScore, 0);
  Prefs::setInt(keys::kPlayerLifes, lifesBase());
  Prefs::setFloat(keys::kSpawnPosition, 0);
  Prefs::setInt(keys::kLevel, 0);
}

// Quitting drops the run, so the stored progress serves scene loads within one session.
void MainScript::onAppQuit() { GameDataReset(); }

void MainScript::SaveLevel() {
  if (gamePause) GamePauseResume();
  // Level 0 means there is no run to keep, so the reset values are written instead. The scene
  // named for the level is loaded in both cases.
  if (level != 0) {
    Prefs::setString(keys::kGameState, std::string(kInGame));
    Prefs::setInt(keys::kPlayerLifes, playerScript ? playerScript->lifes : lifesBase());
    Prefs::setInt(keys::kPlayerScore, playerScript ? playerScript->score : 0);
    Prefs::setFloat(keys::kSpawnPosition, checkpointPos);
    Prefs::setInt(keys::kLevel, level);
  } else {
    GameDataReset();
  }
  eng::Scenes::load(LevelManager::GetGameSceneName(level));
}

// Reloads the current scene with a fresh score, lives and spawn position. The stored level and
// game state are not touched.
void MainScript::RestartAfterGameOver() {
  Prefs::setInt(keys::kPlayerScore, 0);
  Prefs::setInt(keys::kPlayerLifes, lifesBase());
  Prefs::setFloat(keys::kSpawnPosition, 0);
  eng::Scenes::load(eng::Scenes::activeSceneName());
}

void MainScript::StartEndLevelParticle() {
  if (SceneObject* stats = World::find("Stats")) stats->transform().setPosition({0, 300, 0});
  if (endLevelParticleSystem) {
    // The object was switched off in onCreate, so it needs activating as well as its emission;
    // from then on onUpdate moves it along.
    endLevelParticleSystem->object().setActive(true);
    endLevelParticleSystem->setEmissionEnabled(true);
  }
}

int MainScript::GetTotalScore() const { return playerScript ? playerScript->score : 0; }

// ---- music and volumes -------------------------------------------------------------------

void MainScript::MusicPlay(eng::AudioClipRef music, bool loop, bool waitForClipEnd, float delay,
                           float volume) {
  // Returns at once, so the caller is not held up by the delay. The clip travels by value because
  // the routine still needs it after its waits.
  startRoutine(MusicPlayRoutine(std::move(music), loop, waitForClipEnd, delay, volume));
}

eng::Routine MainScript::MusicPlayRoutine(eng::AudioClipRef music, bool loop, bool waitForClipEnd,
                                          float delay, float volume) {
  // The same clip still playing gets one frame to make way (asked once).
  if (SoundFxManager* fx = soundFx(); fx && fx->IsPlaying(music)) co_await eng::nextFrame();
  // Recorded before the waits, so a fade or volume change asked for during the delay already
  // refers to the new clip.
  musicAudioClip = music;
  auto* own = getComponent<eng::AudioSource>();
  // With a 30 second clip playing on this object's source and a delay of 2, the wait is 32
  // seconds. If nothing is playing there, only the delay counts.
  if (waitForClipEnd && own && own->isPlaying())
    co_await eng::waitSeconds(own->clip().length() + delay);
  else if (delay != 0)
    co_await eng::waitSeconds(delay);
  // An empty clip plays nothing, though it has already replaced musicAudioClip.
  if (!music) co_return;
  if (SoundFxManager* fx = soundFx()) {
    if (loop)
      fx->Loop(music, volume);
    else
      fx->Play(music);
  }
}

void MainScript::MusicStop(bool fadeOut) {
  if (!fadeOut) return;
  // Fades the clip most recently recorded by MusicPlayRoutine.
  if (SoundFxManager* fx = soundFx()) fx->FadeOut(musicAudioClip);
}

void MainScript::OnSoundVolumeChanged(float value) {
  // The slider sends 0 to 100 and the rest of the code works with 0 to 1, so 50 becomes 0.5.
  globalSoundVolume = value / 100;
  if (SoundFxManager* fx = soundFx()) fx->SetGlobalVolume(globalSoundVolume);
  Prefs::setFloat(keys::kSoundVolume, globalSoundVolume);
  eng::Log::info("globalSoundVolume={}", globalSoundVolume);
}

void MainScript::OnMusicVolumeChanged(float value) {
  globalMusicVolume = value / 100;
  Prefs::setFloat(keys::kMusicVolume, globalMusicVolume);
  eng::Log::info("globalMusicVolume={}", globalMusicVolume);
  // Changes the volume of music already playing. The clip may not be on any player at the moment,
  // hence the nested tests.
  if (SoundFxManager* fx = soundFx())
    if (PooledAudioPlayer* playing = fx->GetAudioPlayerPlaying(musicAudioClip))
      if (playing->audioPlayer) playing->audioPlayer->setVolume(globalMusicVolume);
}

// ---- debug bar ------------------------------------------------------------------------------

void MainScript::onGui() {
  if (!showDebugGUI || gameState == kMenu) return;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  eng::Gui::box({10, h - 28, w - 20, 20}, " ");

  toggleGiveCoins = eng::Gui::toggle({40, h - 30, 80, 20}, toggleGiveCoins, "Give coins");
  // Writes the preference and the log line only on a change, not on each pass of the GUI.
  if (toggleGiveCoins != toggleGiveCoinsPrevious) {
    toggleGiveCoinsPrevious = toggleGiveCoins;
    const int giveCoins = toggleGiveCoins ? 2 : 1;
    Prefs::setInt(keys::kGiveCoins, giveCoins);
    eng::Log::info("Give coins = {}", giveCoins);
  }

  toggleShowDebug = eng::Gui::toggle({140, h - 30, 150, 20}, toggleShowDebug, "Show Debug elements");
  toggleShowDebugPrevious = toggleShowDebug;

  toggleInvincible = eng::Gui::toggle({310, h - 30, 100, 20}, toggleInvincible, "Invincible");
  // Acting only on a change leaves alone what Spawn and other code set on the ship between two
  // clicks.
  if (toggleInvincible != toggleInvinciblePrevious) {
    toggleInvinciblePrevious = toggleInvincible;
    if (playerScript) playerScript->invincible = toggleInvincible;
  }
}

// Drops the old instance and arms the preference wipe again, so class state from an earlier run
// does not leak into the next.
void MainScript::resetClassState() {
  INSTANCE.reset();
  hasDeletedAllPreferences = false;
}

}  // namespace starlane
