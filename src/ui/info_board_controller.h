#pragma once
// InfoBoardController: the title's about board. It waits inactive in the
// scene until the title shows it; its home button goes back to the main board
// and its links open their configured pages (a link without one is not
// shown). Escape is the title's to handle.

#include "engine/core/ref.h"
#include "ui/sliding_board_controller.h"

#include <string>

namespace starlane {

class TitleScreenController;

class InfoBoardController : public SlidingBoardController {
  STARLANE_COMPONENT(InfoBoardController, SlidingBoardController)
 public:
  eng::Ref<TitleScreenController> parentScreenController;
  // Configured addresses of the links; empty ones do nothing.
  std::string moreGamesUrl;
  std::string websiteUrl;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onStart() override;
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
