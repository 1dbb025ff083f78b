#pragma once
// ToggleButton: an on/off button showing its "On" or "Off" child.
//
// A tap flips it on release (a drag released on it does not) and reports to
// the screen; the press has already reported once, so a tap reaches the
// screen twice. Activation by key flips it and reports once.

#include "engine/core/ref.h"
#include "ui/generic_button.h"

namespace starlane {

class ToggleButton : public GenericButton {
  STARLANE_COMPONENT(ToggleButton, GenericButton)
 public:
  bool isOn = false;
  eng::Ref<eng::SceneObject> onState;
  eng::Ref<eng::SceneObject> offState;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override;
  void onPointerUp() override;
  void HandleKeyDownFromNonTouch() override;
  virtual void SetIsOn(bool on);
  bool IsOn() const { return isOn; }
};

// A level's music loops through the effect players, so it plays only while
// both the music and the sound switches are on.
void ApplyLevelMusicSwitches();

// Shows and switches the sound effects.
class SoundToggleButton : public ToggleButton {
  STARLANE_COMPONENT(SoundToggleButton, ToggleButton)
 public:
  void onStart() override;
  void SetIsOn(bool on) override;
};

// Shows and switches the music.
class MusicToggleButton : public ToggleButton {
  STARLANE_COMPONENT(MusicToggleButton, ToggleButton)
 public:
  void onStart() override;
  void SetIsOn(bool on) override;
};

}  // namespace starlane
