/*
 * Runs a level event when the detector meets the trigger's collider from the left. onStart looks
 * up the shared text and the level controller, onTriggerEnter filters the contact, and
 * TriggerEvent then works through the switched-on fields as a coroutine. Music and the checkpoint
 * go through MainScript, while the text is written straight to the shared text object. The text
 * wait suspends the routine, so the stored checkpoint, the pickup, the messages and the scroll
 * hold all come after it.
 */
#include "core/level/event_script.h"

#include "audio/sound_fx_manager.h"
#include "core/level/main_script.h"
#include "core/object_pooler_script.h"
#include "effects/blink_x_times.h"
#include "effects/sprite_tinter.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "player/player_script.h"
#include "progress/pref_keys.h"

namespace starlane {

using eng::SceneObject;
using eng::World;

// The references that onStart fills (uiTextGO, uiTextMesh, cam and mainScript) are left out of the
// list.
void EventScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("setCheckpoint", &EventScript::setCheckpoint)
      .add("checkpointPosition", &EventScript::checkpointPosition)
      .add("eventSound", &EventScript::eventSound)
      .add("shouldBlinkText", &EventScript::shouldBlinkText)
      .add("setMusic", &EventScript::setMusic)
      .add("music", &EventScript::music)
      .add("musicLoop", &EventScript::musicLoop)
      .add("musicWaitForClipEnd", &EventScript::musicWaitForClipEnd)
      .add("musicDelay", &EventScript::musicDelay)
      .add("musicVolume", &EventScript::musicVolume)
      .add("pauseScreenScrollTime", &EventScript::pauseScreenScrollTime)
      .add("shouldTintBackground", &EventScript::shouldTintBackground)
      .add("backgroundTintColor", &EventScript::backgroundTintColor)
      .add("stopMusic", &EventScript::stopMusic)
      .add("musicFadeOut", &EventScript::musicFadeOut)
      .add("setText", &EventScript::setText)
      .add("text", &EventScript::text)
      .add("textDuration", &EventScript::textDuration)
      .add("textColor", &EventScript::textColor)
      .add("textSize", &EventScript::textSize)
      .add("textPosition", &EventScript::textPosition)
      .add("setLevel", &EventScript::setLevel)
      .add("setUpgrade", &EventScript::setUpgrade)
      .add("upgradePool", &EventScript::upgradePool)
      .add("upgradePosition", &EventScript::upgradePosition)
      .add("messageToSend", &EventScript::messageToSend)
      .add("messageToSendPlayer", &EventScript::messageToSendPlayer);
}

// A scene without the shared text leaves uiTextMesh null, so the text steps test it before use.
void EventScript::onStart() {
  cam = eng::Camera::main();
  mainScript = MainScript::GetInstance();
  uiTextGO = World::find(kSharedTextName);
  uiTextMesh = uiTextGO ? uiTextGO->getComponent<eng::TextMesh>() : nullptr;
}

void EventScript::onTriggerEnter(eng::Collider2D& other) {
  // The detector rides the right edge of the view: one that comes from the
  // right has already passed this point of the level.
  if (!other.object().compareTag(kDetectorTag)) return;
  // With the trigger at x 50, a detector at 49 starts the event and one at 50 or beyond does not.
  if (transform().position().x > other.transform().position().x) startRoutine(TriggerEvent());
}

eng::Routine EventScript::TriggerEvent() {
  // Switched off ahead of the first wait, so that another contact cannot start the event again
  // while this run is suspended.
  if (auto* own = getComponent<eng::Collider2D>()) own->setEnabled(false);

  if (eventSound)
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(eventSound);

  // This only changes the value held by MainScript; its SaveLevel writes it to the preferences
  // later.
  if (setCheckpoint && mainScript) mainScript->checkpointPos = checkpointPosition;

  // The clamp changes the field itself: with a global volume of 0.4, a trigger set to 1 drops to
  // 0.4 and one set to 0.2 stays.
  if (musicVolume > globalMusicVolume) musicVolume = globalMusicVolume;

  if (setMusic) {
    if (mainScript) mainScript->MusicPlay(music, musicLoop, musicWaitForClipEnd, musicDelay, musicVolume);
  } else if (stopMusic) {
    if (mainScript) mainScript->MusicStop(musicFadeOut);
  }

  if (shouldTintBackground)
    if (SceneObject* background = World::find(kBackgroundName))
      if (auto* tinter = background->getComponent<SpriteTinter>()) tinter->Retint(backgroundTintColor);

  if (setText) {
    showText();
    // Without the text object the wait still holds, so the rest of the event
    // keeps its place in the level.
    if (textDuration > 0) {
      co_await eng::waitSeconds(textDuration);
      if (uiTextMesh) uiTextMesh->text.clear();
    }
  }

  // Stores the checkpoint at once instead of leaving it to SaveLevel. MainScript reads this key
  // back when a game starts.
  if (setLevel && setCheckpoint) eng::Prefs::setFloat(pref_keys::kSpawnPosition, checkpointPosition);

  if (setUpgrade) dropUpgrade();

  if (!messageToSend.empty()) World::sendToAll(messageToSend);

  if (!messageToSendPlayer.empty())
    if (SceneObject* ship = World::findWithTag("Player")) ship->sendMessage(messageToSendPlayer);

  // The hold runs as a routine of its own, so the event itself ends here.
  if (pauseScreenScrollTime != 0) startRoutine(PauseScreenScroll());
}

void EventScript::showText() {
  if (!uiTextMesh) return;
  eng::TextMesh& mesh = *uiTextMesh;
  mesh.text = text;
  eng::Transform& t = mesh.transform();
  // Only x and y come from the field; the text keeps its own local depth.
  t.setLocalPosition({textPosition.x, textPosition.y, t.localPosition().z});
  mesh.characterSize = textSize;
  mesh.color = textColor;
  // A finished blink leaves the shared text switched off; a text that is set
  // is meant to be seen.
  mesh.setEnabled(true);
  if (shouldBlinkText)
    if (auto* blinker = mesh.object().getComponent<BlinkXTimes>()) blinker->StartBlinking();
}

void EventScript::dropUpgrade() {
  if (!upgradePool) {
    // A trigger of the level set to drop a pickup from no pool: the level is built wrong.
    eng::Log::error("EventScript on \"{}\": setUpgrade is on but 'upgradePool' is empty; no pickup is dropped",
                    name());
    return;
  }
  // The pool may hand out nothing, in which case the event simply goes on to its messages.
  SceneObject* pickup = upgradePool->Spawn();
  if (!pickup) return;
  const eng::Vec3 here = transform().position();
  eng::Transform& t = pickup->transform();
  // The offset is added to the trigger's position: a trigger at (20, 1) with an offset of (3, -2)
  // puts the pickup at (23, -1). The depth is the pickup's own.
  t.setPosition({here.x + upgradePosition.x, here.y + upgradePosition.y, t.localPosition().z});
}

eng::Routine EventScript::PauseScreenScroll() {
  // Holds of other triggers are not counted: the first one to end lets the
  // camera scroll again.
  SceneObject* shipObject = World::findWithTag("Player");
  eng::Ref<PlayerScript> ship = shipObject ? shipObject->getComponent<PlayerScript>() : nullptr;
  if (!ship) co_return;
  ship->camScrollEnabled = false;
  co_await eng::waitSeconds(pauseScreenScrollTime);
  // Tested again because the ship may be gone by the time the wait ends.
  if (ship) ship->camScrollEnabled = true;
}

}  // namespace starlane
