#pragma once
// WorldSelectScreenController: the level grid as a scene of its own, its
// pages on a swiping plane. It counts its visits for the whole run (every
// third asks for an interstitial), and from the back button the keys jump to
// the page's first, last or middle level. Escape, Home, Menu and the back
// button go through the loading scene to the title.

#include "ads/ads_controller.h"
#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "ui/screen_controller.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class CantPlayLevelDialogController;
class GenericDialogController;
class ScrollingPlane;
class SwipingPlane;
class WorldButton;
class YesNoDialogController;

class WorldSelectScreenController : public ScreenController {
  STARLANE_COMPONENT(WorldSelectScreenController, ScreenController)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<CantPlayLevelDialogController> cantPlayLevelDialog;
  int pageCount = 0;
  eng::Ref<SwipingPlane> swipingPlane;
  eng::Ref<GenericDialogController> messageDialog;
  eng::Ref<YesNoDialogController> yesNoDialogController;
  eng::Ref<eng::SceneObject> worldScrollingPanelTopBar;
  std::vector<eng::Ref<eng::SceneObject>> levelButtons;
  eng::Ref<eng::SceneObject> headerText;
  eng::Ref<ScrollingPlane> worldScrollingPanel;
  int activePageNumber = 1;

  static inline int numberOfTimesThisScreenHasBeenVisited = 0;
  // A rewarded video covers the screen: buttons that lead to a reward wait.
  // The ad adapter keeps it, from the video's opening to its close.
  static bool isVideoPlaying() { return AdsController::isRewardedAdPlaying; }

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;
  bool HandleTabbingLeft(GenericButton* button) override;
  bool HandleTabbingRight(GenericButton* button) override;
  bool HandleTabbingUp(GenericButton* button) override;
  bool HandleTabbingDown(GenericButton* button) override;

  // The level button named by the number; null when there is none.
  WorldButton* GetLevelButton(int levelNumber) const;
  void GotoPage(int pageNumber);
  void ShowLevelSelectSectionAds();

  // The level the keys jump to from the back button, by direction, on a page.
  enum class Direction { Left, Right, Up, Down };
  static int LevelFromBackButton(Direction direction, int page);

 private:
  // The bars and the plane against the view (the grid layout).
  void layOut();
  bool focusFromBackButton(GenericButton* button, Direction direction);
  static void resetClassState() { numberOfTimesThisScreenHasBeenVisited = 0; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
