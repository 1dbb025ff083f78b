/*
 * Turns clicks, told apart by the button's object name, into changes of sound, music, screen mode
 * and pause, and keeps the switches in step with those states. onCreate finds the toggles and the
 * controls page, onStart loads the current states into them, and Show pauses or resumes the game
 * around the dialog. The list of hidden children serves twice: it says what to bring back and, by
 * not being empty, that the controls page is open.
 */
#include "ui/options_dialog_controller.h"

#include "ads/consent_dialog_controller.h"
#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "core/game_event_manager.h"
#include "core/level/main_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "progress/pref_keys.h"
#include "ui/button_controller.h"
#include "ui/controls_page.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/slider_bar.h"
#include "ui/toggle_button.h"

#include <cmath>

namespace starlane {

namespace {
ToggleButton* toggleOn(eng::SceneObject& dialog, const char* name) {
  // Null means either that no descendant has the name or that it carries no ToggleButton, so
  // callers test the result.
  eng::SceneObject* o = dialog.findInDescendants(name);
  return o ? o->getComponent<ToggleButton>() : nullptr;
}
}  // namespace

void OptionsDialogController::findToggles() {
  if (!mSoundToggle) mSoundToggle = toggleOn(object(), "SoundToggle");
  if (!mMusicToggle) mMusicToggle = toggleOn(object(), "MusicToggle");
  if (!mFullscreenToggle) mFullscreenToggle = toggleOn(object(), "FullscreenToggle");
}

void OptionsDialogController::onCreate() {
  findToggles();
  if (eng::SceneObject* page = object().findInDescendants("ControlsPage")) mControlsPage = page->getComponent<ControlsPage>();
  CreateDialog();
}

void OptionsDialogController::onStart() {
  mOriginalTimeScale = eng::Time::timeScale();
  eng::Log::info("OptionsDialogController Start");
  TurnOnMusic(MusicManager::mIsOn);
  // Without a sound manager the switch shows as on.
  TurnOnSound(SoundFxManager::mInstance ? SoundFxManager::mInstance->mIsOn : true);
  if (mFullscreenToggle) mFullscreenToggle->SetIsOn(eng::Screen::fullscreen());
  // The sliders show the stored volumes.
  const std::pair<const char*, const char*> sliders[] = {{"SoundVolume", pref_keys::kSoundVolume},
                                                         {"MusicVolume", pref_keys::kMusicVolume}};
  // Preferences hold 0 to 1 and the sliders 0 to 100, so a stored 0.346 shows as 35. A volume
  // never stored counts as 1 and shows as 100.
  for (const auto& [name, key] : sliders)
    if (eng::SceneObject* o = object().findInDescendants(name))
      if (auto* slider = o->getComponent<SliderBar>())
        slider->SetValue(std::nearbyint(eng::Prefs::getFloat(key, 1) * 100));
  ActivateButtonController();
  StartDialog();
}

void OptionsDialogController::onUpdate() {
  // The full-screen switch follows F11 and the window manager.
  if (mFullscreenToggle && mFullscreenToggle->isOn != eng::Screen::fullscreen())
    mFullscreenToggle->ToggleButton::SetIsOn(eng::Screen::fullscreen());
  // takeBack is called only while the page is open, and before the base update runs.
  if (ControlsShown() && mControlsPage && mControlsPage->takeBack()) {
    SoundFxManager::Click();
    ShowControls(false);
  }
  GenericDialogController::onUpdate();
}

// The toggle is looked up again if it is still missing, so this does not depend on onCreate having
// found it. Toggle and manager are each optional, and the absence of one does not stop the other
// from being set.
void OptionsDialogController::TurnOnMusic(bool on) {
  if (!mMusicToggle) mMusicToggle = toggleOn(object(), "MusicToggle");
  if (mMusicToggle) mMusicToggle->ToggleButton::SetIsOn(on);
  if (MusicManager* music = MusicManager::mInstance.get()) music->TurnOn(on, true);
  ApplyLevelMusicSwitches();
}


// Works like TurnOnMusic: the switch first, then the manager, and the level's music switches last,
// once the new state is in place.
void OptionsDialogController::TurnOnSound(bool on) {
  if (!mSoundToggle) mSoundToggle = toggleOn(object(), "SoundToggle");
  if (mSoundToggle) mSoundToggle->ToggleButton::SetIsOn(on);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->TurnOn(on);
  ApplyLevelMusicSwitches();
}

void OptionsDialogController::ShowControls(bool shouldShow) {
  // Asking for the state already in force does nothing, so Show(false) can call this whether or
  // not the page is open.
  if (!mControlsPage || shouldShow == ControlsShown()) return;
  ButtonController* bc = getComponent<ButtonController>();
  if (shouldShow) {
    // The panel stays as the page's backdrop; nothing else may take a click or the focus.
    for (eng::SceneObject* child : object().children())
      if (child->activeSelf() && child->name() != "Panel" && child != &mControlsPage->object()) {
        // Only children that were active are listed. One that was already inactive is left out,
        // and so stays inactive when the page closes.
        mHiddenForControls.emplace_back(child);
        child->setActive(false);
      }
    mControlsPage->object().setActive(true);
  } else {
    mControlsPage->object().setActive(false);
    // Each reference is tested because a child may be gone by the time the page closes.
    for (const eng::Ref<eng::SceneObject>& child : mHiddenForControls)
      if (child) child->setActive(true);
    // Emptying the list is what makes ControlsShown false again.
    mHiddenForControls.clear();
  }
  if (bc) {
    // The dialog's button controller is off while the page is open. On closing, the focus goes to
    // the button that opened the page, which is active again by now.
    bc->setEnabled(!shouldShow);
    if (!shouldShow)
      if (eng::SceneObject* o = object().findInDescendants("ControlsButton"))
        if (auto* button = o->getComponent<GenericButton>()) bc->SetActiveButton(button);
  }
}

void OptionsDialogController::Show(bool shouldShow) {
  // The page closes first, so the dialog's own buttons are back in place before it hides and the
  // next opening starts from them.
  if (!shouldShow) ShowControls(false);
  eng::Log::info("OptionsDialogController Show {} activeButton={}", shouldShow,
                 activeButton ? activeButton->object().name() : std::string("none"));
  if (shouldShow) {
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->popupOpenSound);
    GameEventManager::TriggerGamePause();
    if (activeButton) activeButton->Unhighlight();
  } else {
    // Despite its name this holds the clock time of the latest click, not the span since then.
    GameEventManager::timeSinceLastClick = eng::Time::time();
    if (MainScript::GetInstance()) eng::Time::setTimeScale(mOriginalTimeScale);
    TriggerUnpause();
  }
  // Highlights are cleared both ways, but only opening gives the focus to activeButton.
  if (ButtonController* bc = getComponent<ButtonController>()) {
    bc->UnhighlightAll();
    if (shouldShow && activeButton) bc->SetActiveButton(activeButton.get());
  }
  // The qualified call with two arguments reaches the base version, not this method again.
  GenericDialogController::Show(shouldShow, true);
  SetDialogVisibleFlags(shouldShow);
  GameEventManager::dialogIsVisible = shouldShow;
}

// Show(false) ends the pause through here. A stored scale other than 0 is written back before the
// level resumes and the unpause event goes out.
void OptionsDialogController::TriggerUnpause() {
  eng::Log::info("OptionsDialogController TriggerUnpause");
  if (mOriginalTimeScale != 0) eng::Time::setTimeScale(mOriginalTimeScale);
  if (MainScript* main = MainScript::GetInstance()) main->GamePauseResume();
  GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonPreClick(GenericButton* /*button*/) {
  eng::Log::info("OptionsDialogController::HandleButtonPreClick");
  GameEventManager::timeSinceLastClick = eng::Time::time();
  GameEventManager::TriggerGameUnpause();
}

// Moves a focused slider by a tenth of its maximum: with a maximum of 100 and a value of 40, right
// gives 50 and left gives 30. A button without a slider returns false, which tells the caller that
// the key was not used here.
bool OptionsDialogController::stepSlider(GenericButton* button, int direction) {
  auto* slider = button ? button->getComponent<SliderBar>() : nullptr;
  if (!slider) return false;
  slider->SetValueAndNotify(slider->value + direction * slider->maxValue / 10);
  button->Highlight();
  return true;
}

void OptionsDialogController::HandleButtonClick(GenericButton* button) {
  // A null button gives an empty name, which matches no branch below, so the branches may use the
  // button without testing it.
  const std::string name = button ? button->object().name() : std::string();
  eng::Log::info("OptionsDialogController::HandleButtonClick {}", name);
  // Leaving the options also takes away a consent dialog opened over them.
  for (const char* leaving : {"CloseButton", "QuitButton", "TurnOffSoundButton", "TurnOnSoundButton",
                              "TurnOffMusicButton", "TurnOnMusicButton"})
    if (name == leaving) GDPRDialogController::StaticInitiateSelfDestruct();
  if (name == "CloseButton") {
    SoundFxManager::Click();
    Show(false);
  } else if (name == "QuitButton") {
    SoundFxManager::Click();
    // Hiding first ends the pause before the loading scene is asked for.
    Show(false);
    LoadingScreenController::LoadThroughLoadingScene("TitleScene");
  } else if (name == "TurnOffSoundButton" || name == "TurnOnSoundButton") {
    SoundFxManager::Click();
    TurnOnSound(name == "TurnOnSoundButton");
    Show(false);
  } else if (name == "TurnOffMusicButton" || name == "TurnOnMusicButton") {
    SoundFxManager::Click();
    TurnOnMusic(name == "TurnOnMusicButton");
    Show(false);
  } else if (name == "SoundToggle" || name == "MusicToggle") {
    // The toggle has switched itself; the dialog stays open to see it.
  } else if (name == "FullscreenToggle") {
    auto* toggle = button->getComponent<ToggleButton>();
    // The toggle already holds the wanted state, so the window is switched only when the two
    // differ.
    if (toggle && toggle->isOn != eng::Screen::fullscreen()) eng::Screen::setFullscreen(toggle->isOn);
  } else if (name == "ControlsButton") {
    SoundFxManager::Click();
    ShowControls(true);
  } else if (name == "RestartButton") {
    SoundFxManager::Click();
    // As with quitting, the pause ends before the scene reloads.
    Show(false);
    eng::Scenes::reload();
  }
}

}  // namespace starlane
