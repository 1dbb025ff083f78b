#pragma once
// WorldButton: one level of the title's grid, named by its level number.
//
// It shows the level's number, best score, stars and whether it is beaten or
// locked, all read from the save when the grid opens. An open level starts
// through the loading scene; a locked one says what unlocks it, or is bought
// for its price in coins when the level before it is beaten. The sixth tap on
// a locked level within one visit opens it and every level before it.

#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "ui/rubber_button.h"

#include <optional>
#include <string>

namespace eng {
class ParticleSystem;
class SceneObject;
}

namespace starlane {

class CantPlayLevelDialogController;

class WorldButton : public RubberButton {
  STARLANE_COMPONENT(WorldButton, RubberButton)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kFocusFadeSeconds = 1;
  static constexpr int kPlainScoreLimit = 1000000;  // above it the score is shortened

  int levelNo = 0;
  float highlighterAlpha = 0;
  bool isLocked = false;
  int clickCount = 0;
  eng::Ref<eng::ParticleSystem> unlockingSequenceParticleSystem;  // optional

  // The grid's dialog for taps on locked levels; none makes them silent.
  static inline eng::Ref<CantPlayLevelDialogController> cantPlayLevelDialog;

  void onCreate() override;
  void onStart() override;
  // The focus fades in and out rather than switching.
  void Highlight() override;
  void Unhighlight() override;
  void DoneZoomOut() override;

  // Reads the level's state from the save into the button's children.
  void Refresh();
  void PlayUnlockSequence();
  void LaunchLevel();

  // The coin price of a level; none for a level the price list does not cover.
  static std::optional<int> PriceOf(int levelNumber);
  // The text a tap on a locked level shows; empty when it unlocks instead.
  static std::string LockedReason(int levelNumber, int coins);
  // The grid's text for a best score: nothing for none, the plain number up
  // to a million, the short form above.
  static std::string ScoreText(int best);

 private:
  void fadeHighlighterTo(float alpha);
  void setHighlighterAlpha(float alpha);
  eng::TweenHandle focusFade_;

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
