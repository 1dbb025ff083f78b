#pragma once
// What MainScript asks of the screens above it.
//
// The screens (ui/) sit above the level's controller, so it never includes
// them: a screen component implements one of these and MainScript finds it by
// type among the scene's components.

namespace starlane {

// The in-game screen: opens the lost-level dialog.
class LostLevelScreen {
 public:
  virtual void ShowGameLostScreen() = 0;

 protected:
  ~LostLevelScreen() = default;
};

// The in-game screen's back keys. While it answers them (it has an options
// dialog to open or close, or a tutorial page to hide), Escape and Menu are
// its alone: one key press does one thing, never open the options and then
// leave the level on its release.
class BackKeyScreen {
 public:
  virtual bool AnswersBackKeys() const = 0;
  // A dialog of the screen (the options, a tutorial page) holds the clock: the
  // pause key must not start the level behind it.
  virtual bool HoldsTheClock() const = 0;

 protected:
  ~BackKeyScreen() = default;
};

// A volume slider ("SoundVolume", "MusicVolume"): shows a stored volume, 0 to 100.
class VolumeSlider {
 public:
  virtual void SetValue(float value) = 0;

 protected:
  ~VolumeSlider() = default;
};

}  // namespace starlane
