#pragma once
// The portrait level list, "LevelSelectScene": a simpler, older way to pick a
// level than the title's grid. Its locks do not read the save: levels 1 to 12
// are open and the rest locked, and the sixth press on a locked level opens it
// all the same. A press names the level and goes through the loading scene to
// whatever scene the screen before named.
//
// LoadingLevelSelectorScreenController is the small screen that leads to it.

#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "ui/rubber_button.h"
#include "ui/screen_controller.h"

namespace eng {
class SceneObject;
}

namespace starlane {

class LevelSelectScreenController : public ScreenController {
  STARLANE_COMPONENT(LevelSelectScreenController, ScreenController)
 public:
  static constexpr int kLastLevelBeaten = 10;  // fixed: this list ignores the save

  eng::Ref<eng::SceneObject> cantPlayLevelDialog;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;

  // Whether the list locks level n.
  static bool IsLockedInList(int n) { return n > 4 && n > kLastLevelBeaten + 2; }
};

class LevelButton : public RubberButton {
  STARLANE_COMPONENT(LevelButton, RubberButton)
 public:
  static constexpr int kPressesThatOpen = 6;

  int levelNo = 0;
  bool isLocked = false;
  int clickCount = 0;

  static inline eng::Ref<eng::SceneObject> cantPlayLevelDialog;

  void onStart() override;
  void onPointerDown() override;
  void DoneZoomOut() override;

 private:
  static void resetClassState() { cantPlayLevelDialog = {}; }
  STARLANE_CLASS_STATE(resetClassState);
};

class LoadingLevelSelectorScreenController : public ScreenController {
  STARLANE_COMPONENT(LoadingLevelSelectorScreenController, ScreenController)
 public:
  int counter = 4;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
};

}  // namespace starlane
