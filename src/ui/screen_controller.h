#pragma once
// ScreenController: the base of every screen, board and dialog.
//
// A screen owns its scene's buttons and hears their clicks by the button's
// object name, plays its music, lays itself out for the safe area (again after
// every resize) and pauses game time. Boards and dialogs are screens too, each
// hearing the clicks of its own buttons.
//
// The ad hooks answer "no" until the game has an ad adapter: nothing here
// waits on an ad that never comes.

#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string>

namespace starlane {

class ButtonController;
class GenericButton;

class ScreenController : public eng::Component {
  STARLANE_COMPONENT(ScreenController, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::AudioClipRef musicAudioClip;
  eng::Vec3 bottomPosition;
  eng::Vec3 topPosition;
  bool isPaused = false;
  float mOriginalTimeScale = 1;
  eng::Ref<ButtonController> buttonController;
  eng::Ref<GenericButton> activeButton;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  bool shouldHandlePause = false;
  std::string interstitialWaitOverlayMessage;
  std::string interstitialWaitOverlayWaitMessage = "Please wait";

  static inline bool isFirstScene = true;
  static inline std::int64_t startupTime = 0;  // UTC milliseconds of the run's first screen

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  virtual void AdjustPositions();
  void onStart() override;
  void onUpdate() override;
  void onAppQuit() override;

  virtual void HandleButtonPreClick(GenericButton* button);
  virtual void HandleButtonClick(GenericButton* button);
  // True after the screen moved the focus itself.
  virtual bool HandleTabbingLeft(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingRight(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingUp(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingDown(GenericButton* /*button*/) { return false; }

  void Pause(bool shouldPause);
  bool IsPaused() const { return isPaused; }
  void ActivateButtonController();

  // Volume sliders, in percent.
  void OnSoundVolumeChanged(float value);
  void OnMusicVolumeChanged(float value);
  static void GetSoundVolumesFromPreference();

  // The ad interface; no adapter yet, so every answer is no.
  static bool CanShowInterstitial(bool /*ignoreTimer*/) { return false; }
  static bool ShowInterstitial() { return false; }
  static bool IsInterstitialOpen() { return false; }
  void SetupAds() {}

 protected:
  // The base creation step (camera fit, anchors, the run's start time), for
  // screens that build on it rather than replace it.
  void CreateScreen();
  // The base step before the first frame: time scale, music, ads.
  void StartScreen();
  bool screenSizeChanged() const;
  void recordScreenSize();

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
