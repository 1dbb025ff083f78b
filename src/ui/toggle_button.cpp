/*
 * Flips an on/off button by tap or key, shows the matching child and passes the state on to the
 * sound or music manager. Both ways of clicking keep one order: isOn changes, the click is
 * delivered, then the virtual SetIsOn brings the children and managers into line.
 */
#include "ui/toggle_button.h"

#include "audio/music_manager.h"
#include "audio/pooled_audio_player.h"
#include "core/level/main_script.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "ui/pass_through_plane.h"
#include "ui/screen_controller.h"

namespace starlane {

void ToggleButton::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("isOn", &ToggleButton::isOn).add("onState", &ToggleButton::onState).add("offState", &ToggleButton::offState);
}

void ToggleButton::onCreate() {
  // A child set in the scene data wins; the search by name only fills a gap.
  if (!onState) onState = object().findChild("On");
  if (!offState) offState = object().findChild("Off");
  GenericButton::onCreate();
}

void ToggleButton::onStart() {
  eng::Log::info("ToggleButton::Start");
  GenericButton::onStart();
}

void ToggleButton::SetIsOn(bool on) {
  isOn = on;
  if (onState) onState->setActive(on);
  if (offState) offState->setActive(!on);
}

void ToggleButton::onPointerUp() {
  eng::Log::info("ToggleButton::OnMouseUp {}", object().name());
  if (ReleaseTakenByHandler()) return;
  mIsClicked = IsValidClick();
  // Flipped before DeliverClick so that the receiver reads the new state. SetIsOn gets isOn again
  // afterwards, so a value the receiver changed is the one applied.
  if (mIsClicked) isOn = !isOn;
  if (mContainerPlane) mContainerPlane->MouseUpFromButton();
  DeliverClick();
  if (mIsClicked) SetIsOn(isOn);
  eng::Log::info("ToggleButton valid click={}", mIsClicked);
  SoundFxManager::Click();
  HideDownState();
}

void ToggleButton::HandleKeyDownFromNonTouch() {
  isOn = !isOn;
  if (mContainerPlane) mContainerPlane->MouseUpFromButton();
  DeliverClick();
  SetIsOn(isOn);
  SoundFxManager::Click();
}

void ApplyLevelMusicSwitches() {
  MainScript* main = MainScript::GetInstance();
  SoundFxManager* fx = SoundFxManager::mInstance.get();
  if (!main || !fx) return;
  // With music on and sound off the level's clip is paused; only both on lets it run.
  if (PooledAudioPlayer* playing = fx->GetAudioPlayerPlaying(main->musicAudioClip))
    playing->Pause(!(MusicManager::mIsOn && fx->mIsOn));
}

void SoundToggleButton::onStart() {
  ToggleButton::onStart();
  SoundFxManager* fx = SoundFxManager::mInstance.get();
  // Takes the manager's state, so the button matches the current setting when its screen opens;
  // without a manager it keeps its own value.
  SetIsOn(fx ? fx->mIsOn : isOn);
}

void SoundToggleButton::SetIsOn(bool on) {
  ToggleButton::SetIsOn(on);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->TurnOn(on);
  ApplyLevelMusicSwitches();
}

void MusicToggleButton::onStart() {
  ToggleButton::onStart();
  SetIsOn(MusicManager::mInstance ? MusicManager::mIsOn : isOn);
}

void MusicToggleButton::SetIsOn(bool on) {
  ToggleButton::SetIsOn(on);
  if (MusicManager* music = MusicManager::mInstance.get()) music->TurnOn(on, true);
  ApplyLevelMusicSwitches();
}

}  // namespace starlane
