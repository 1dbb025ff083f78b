#pragma once
// HelpBoardController: the title's help, a few pages on a pager. Its home
// button, Escape, Home or Menu go back to the main board.

#include "engine/core/ref.h"
#include "ui/sliding_board_controller.h"

namespace starlane {

class SwipingPlane;
class TitleScreenController;

class HelpBoardController : public SlidingBoardController {
  STARLANE_COMPONENT(HelpBoardController, SlidingBoardController)
 public:
  eng::Ref<TitleScreenController> screenController;
  eng::Ref<SwipingPlane> pages;  // optional

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
