#pragma once
// MainScript: runs one level. It sits on the main camera's object, reads the
// level number from the scene name ("Level7" plays level 7), starts play,
// pauses and resumes the game clock, shows the centre messages, ends the level
// on death or victory, plays the level's music on request and applies the
// volume sliders.
//
// In the game's own mode every level is its own scene and the controller goes
// straight into play. The second mode (multipleScenesHandling) keeps the
// controller in a host scene that starts in "menu" and adds the level scene
// by its build index.
//
// Pausing stops the game clock (time scale 0) but leaves the physics step at
// 0.02 s: the engine runs no physics steps at time scale 0, so nothing divides
// by a zero step.

#include "core/level_host.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>

namespace eng {
class Camera;
class ParticleSystem;
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

class PlayerScript;
class UiScoreScript;

class MainScript : public eng::Component, public LevelHost {
  STARLANE_COMPONENT(MainScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  MainScript();  // out of line: many member initialisers
  static constexpr float kPhysicsStep = 0.02f;

  bool multipleScenesHandling = false;
  int level = 1;
  std::string gameState = "menu";  // "menu", "inGame" or "exitMenu"
  bool gamePause = false;
  eng::Ref<eng::ParticleSystem> endLevelParticleSystem;
  eng::AudioClipRef soundPlayStart;
  eng::AudioClipRef soundSpawnIntro;
  eng::AudioClipRef soundGameOver;
  bool lockFramerate = false;
  int framerate = 60;
  eng::Ref<eng::SceneObject> particleStarsFar;
  eng::Ref<eng::SceneObject> particleStarsClose;
  eng::Ref<eng::SceneObject> uiInGame;
  eng::Ref<eng::SceneObject> uiScore;
  eng::Ref<eng::SceneObject> uiLifes;
  eng::Ref<eng::TextMesh> uiLifesTextMesh;
  eng::Ref<eng::SceneObject> uiText;
  eng::Ref<eng::SceneObject> player;
  eng::Ref<PlayerScript> playerScript;
  eng::Ref<UiScoreScript> uiScoreScript;
  float checkpointPos = 0;
  int regularLayerMask = -1;
  int excludeEnemiesLayerMask = -1;
  bool disableEnemies = false;
  bool damageEnemies = false;
  // Debug only: wipes the whole preference store once per run. No shipped scene sets it.
  bool debugDeleteAllPreferences = false;
  bool showDebugGUI = true;
  bool toggleGiveCoins = false;
  bool toggleGiveCoinsPrevious = false;
  bool toggleShowDebug = false;
  bool toggleShowDebugPrevious = false;
  bool toggleInvincible = false;
  bool toggleInvinciblePrevious = false;
  bool isTestingLevel = false;
  eng::Ref<eng::SceneObject> waveMessageObject;
  eng::Ref<eng::SceneObject> helpPopup;
  std::string firstLoadedLevelName;
  bool isNextLevel = false;
  float globalSoundVolume = 1;
  float globalMusicVolume = 1;
  eng::AudioClipRef musicAudioClip;

  // The MainScript created last; absent once its scene is gone.
  static inline eng::Ref<MainScript> INSTANCE;
  static inline bool hasDeletedAllPreferences = false;

  static void declareFields(eng::FieldList& f);
  static MainScript* GetInstance() { return INSTANCE.get(); }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onTriggerStay(eng::Collider2D& other) override;
  void onGui() override;
  void onAppQuit() override;

  void Restart();
  void InitMenu();
  eng::Routine InitGame();
  eng::Routine ExitMenu();
  void GamePauseEnable();
  void GamePauseResume();
  eng::Routine ShowStartLevelMessage(std::string message);
  void ShowMessage(std::string message) override;
  eng::Routine WaitASec(float time);
  void Spawn(float camXpos);
  void Die() override;
  eng::Routine GameOver();
  void ShowGameOverScreen();
  void RestartAfterGameOver();
  void GotoNextLevel() override;
  void SaveLevel();
  void GameDataReset();
  void StartEndLevelParticle() override;
  int GetTotalScore() const;
  void MusicPlay(eng::AudioClipRef music, bool loop, bool waitForClipEnd, float delay,
                 float volume) override;
  void MusicStop(bool fadeOut) override;
  void SetShowDebugGUI(bool show) override { showDebugGUI = show; }
  void SetDamageEnemies(bool damage) override { damageEnemies = damage; }
  void OnSoundVolumeChanged(float value);
  void OnMusicVolumeChanged(float value);

  // The level number a scene name gives: the text from index 5 on, read as a
  // decimal integer, or 0 when it is not one ("Level" alone, "Level7b").
  static int levelFromSceneName(const std::string& sceneName);

 private:
  eng::Routine MusicPlayRoutine(eng::AudioClipRef music, bool loop, bool waitForClipEnd, float delay,
                                float volume);
  eng::Camera* camera() const;
  void setLifesText(const std::string& text);
  int lifesBase() const;

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
