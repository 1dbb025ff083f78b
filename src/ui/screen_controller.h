#pragma once
// ScreenController: the base of every screen, board and dialog.
//
// A screen owns its scene's buttons and hears their clicks by the button's
// object name, plays its music, lays itself out for the safe area (again after
// every resize) and pauses game time. Boards and dialogs are screens too, each
// hearing the clicks of its own buttons. The ad rules every screen follows
// (banner, interstitial pacing, the background) are its base's.

#include "ads/ad_pacing_screen.h"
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

class ScreenController : public AdPacingScreen {
  STARLANE_COMPONENT(ScreenController, AdPacingScreen)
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

 protected:
  // The base creation step (camera fit, anchors, the ads' bookkeeping), for
  // screens that build on it rather than replace it.
  void CreateScreen();
  // The base step before the first frame: time scale, music, ads.
  void StartScreen();
  bool screenSizeChanged() const;
  void recordScreenSize();
};

}  // namespace starlane
