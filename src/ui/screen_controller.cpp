/*
 * Runs the shared life of a screen in steps that subclasses can replace or build on. Creation fits
 * the camera and finds the safe area's edges in world units, start takes the time scale and the
 * music, and each update watches for a resize. The music and sound managers are optional, so each
 * use tests for them first.
 */
#include "ui/screen_controller.h"

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "progress/pref_keys.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/util.h"

namespace starlane {

STARLANE_MESSAGES(ScreenController, STARLANE_MSG(OnSoundVolumeChanged), STARLANE_MSG(OnMusicVolumeChanged))

void ScreenController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("musicAudioClip", &ScreenController::musicAudioClip)
      .add("activeButton", &ScreenController::activeButton);
}

void ScreenController::onCreate() { CreateScreen(); }

void ScreenController::CreateScreen() {
  CreateAdScreen();
  // The camera is fitted before the anchors are worked out, since they are converted through it.
  Util::FitAspectRatio(14, 10, eng::Camera::main());
  if (eng::Camera* cam = eng::Camera::main()) {
    eng::Rect safe = eng::Screen::safeArea();
    // An empty safe area is replaced by the whole window. A safe area from y 40 with height 1200
    // puts the bottom anchor at pixel 40 and the top one at 1240.
    if (safe.w <= 0 || safe.h <= 0)
      safe = {0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    bottomPosition = cam->screenToWorldPoint({0, safe.y, 0});
    topPosition = cam->screenToWorldPoint({safe.x, safe.yMax(), 0});
  }
}

void ScreenController::onStart() { StartScreen(); }

void ScreenController::StartScreen() {
  // Pause(false) goes back to this value, so it has to be read while the game is not paused.
  mOriginalTimeScale = eng::Time::timeScale();
  if (MusicManager* music = MusicManager::mInstance.get()) {
    eng::Log::info("screenController.musicAudioClip={}", musicAudioClip ? musicAudioClip.name() : "none");
    // A clip that is already playing is left alone, so music shared by two screens runs on without
    // a restart. After a swap, TurnOn applies the current music switch to the new clip.
    if (musicAudioClip && !(music->GetPlayingAudioClip() == musicAudioClip)) {
      music->SwapMusic(musicAudioClip);
      music->TurnOn(MusicManager::mIsOn, false);
    }
  }
  SetupAds();
}

bool ScreenController::screenSizeChanged() const {
  // The recorded size starts at 0 by 0, so the first update also counts as a resize unless the
  // size was recorded earlier.
  return eng::Screen::width() != lastScreenWidth || eng::Screen::height() != lastScreenHeight;
}

void ScreenController::recordScreenSize() {
  lastScreenWidth = eng::Screen::width();
  lastScreenHeight = eng::Screen::height();
}

// An override must record the size too, or onUpdate would call it again every frame.
void ScreenController::AdjustPositions() { recordScreenSize(); }

void ScreenController::onUpdate() {
  if (screenSizeChanged()) AdjustPositions();
}

void ScreenController::onAppQuit() {
  eng::Prefs::save();
  eng::Log::info("OnApplicationQuit");
}

void ScreenController::HandleButtonPreClick(GenericButton* /*button*/) {
  eng::Log::info("ScreenController::HandleButtonPreClick");
}

void ScreenController::HandleButtonClick(GenericButton* button) {
  eng::Log::info("{}", button ? button->object().name() : std::string("(no button)"));
}

void ScreenController::Pause(bool shouldPause) {
  eng::Log::info("ScreenController::Pause {}", shouldPause);
  isPaused = shouldPause;
  // The stored scale is not read again here, so pausing twice still resumes at the right speed.
  eng::Time::setTimeScale(shouldPause ? 0 : mOriginalTimeScale);
}

void ScreenController::ActivateButtonController() {
  buttonController = getComponent<ButtonController>();
  if (!buttonController || !activeButton) return;
  // Old highlights go first, so that the focus shows on activeButton alone.
  buttonController->UnhighlightAll();
  buttonController->SetActiveButton(activeButton.get());
}

void ScreenController::OnSoundVolumeChanged(float value) {
  // The slider speaks in percent, so 35 becomes 0.35. The preference is written even when there is
  // no manager to apply it to.
  const float volume = value / 100;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->SetGlobalVolume(volume);
  eng::Prefs::setFloat(pref_keys::kSoundVolume, volume);
  eng::Log::info("ScreenController::OnSoundVolumeChanged globalSoundVolume={}", value);
}

void ScreenController::OnMusicVolumeChanged(float value) {
  const float volume = value / 100;
  eng::Prefs::setFloat(pref_keys::kMusicVolume, volume);
  eng::Log::info("ScreenController::OnMusicVolumeChanged globalMusicVolume={}", value);
  if (MusicManager* music = MusicManager::mInstance.get()) music->SetGlobalVolume(volume);
}

void ScreenController::GetSoundVolumesFromPreference() {
  // A volume never stored counts as full, 1.
  if (MusicManager* music = MusicManager::mInstance.get())
    music->SetGlobalVolume(eng::Prefs::getFloat(pref_keys::kMusicVolume, 1.0f));
}

}  // namespace starlane
