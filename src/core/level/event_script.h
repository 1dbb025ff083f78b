#pragma once
// EventScript: a level event trigger placed along the course.
//
// It carries a 2D trigger collider. When the level's "ActivationDetector"
// reaches it from the left, the event runs once: a sound, a checkpoint, the
// music started or stopped, the background retinted, a text shown, a pickup
// dropped, messages sent and the camera scroll held for a while, in that
// order. Everything after the text waits until the text is cleared.

#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>

namespace eng {
class Camera;
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

class MainScript;
class ObjectPoolerScript;

class EventScript : public eng::Component {
  STARLANE_COMPONENT(EventScript, eng::Component)
 public:
  // The object whose tinter the background tint goes to.
  static constexpr const char* kBackgroundName = "BackgroundPlane";
  // The message text shared by every trigger and the pickups: whoever writes last wins.
  static constexpr const char* kSharedTextName = "UI_Text";
  static constexpr const char* kDetectorTag = "ActivationDetector";

  bool setCheckpoint = false;
  float checkpointPosition = 0;  // world x
  eng::AudioClipRef eventSound;
  bool shouldBlinkText = false;
  bool setMusic = false;
  eng::AudioClipRef music;
  bool musicLoop = false;
  bool musicWaitForClipEnd = false;
  float musicDelay = 0;  // seconds
  float musicVolume = 1;
  float pauseScreenScrollTime = 0;  // seconds; 0: no hold
  bool shouldTintBackground = false;
  eng::Color backgroundTintColor = eng::Color::clear();
  bool stopMusic = false;  // only when setMusic is off
  bool musicFadeOut = false;
  bool setText = false;
  std::string text;
  float textDuration = 10;  // seconds; 0 or less: stays until replaced
  eng::Color textColor = eng::Color::white();
  float textSize = 0.05f;
  eng::Vec2 textPosition;
  bool setLevel = false;  // with setCheckpoint, the checkpoint is also stored
  bool setUpgrade = false;
  eng::Ref<ObjectPoolerScript> upgradePool;
  eng::Vec2 upgradePosition;  // from the trigger
  eng::Ref<eng::SceneObject> uiTextGO;
  eng::Ref<eng::TextMesh> uiTextMesh;
  std::string messageToSend;        // to every scene object
  std::string messageToSendPlayer;  // to the ship's object
  eng::Ref<eng::Camera> cam;
  eng::Ref<MainScript> mainScript;

  // The player's music volume, handed over by MainScript before its first
  // frame; caps the music volume of every trigger.
  static inline float globalMusicVolume = 1;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onTriggerEnter(eng::Collider2D& other) override;

  // The event, once.
  eng::Routine TriggerEvent();
  // Holds the camera scroll for pauseScreenScrollTime seconds of game time.
  eng::Routine PauseScreenScroll();

 private:
  void showText();
  void dropUpgrade();

  static void resetClassState() { globalMusicVolume = 1; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
