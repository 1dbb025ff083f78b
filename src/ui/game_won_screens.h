#pragma once
// The screens after the last level. GameWonScreenController runs
// "GameWonScene", which continuing from the last level loads: back to the
// title, quit, and the configured links. WinGameScreenController is a plainer
// one with only a way back. Both leave by loading the title at once.

#include "ui/screen_controller.h"

#include <string>

namespace starlane {

class GameWonScreenController : public ScreenController {
  STARLANE_COMPONENT(GameWonScreenController, ScreenController)
 public:
  // Configured addresses of the links; empty ones do nothing.
  std::string moreGamesUrl;
  std::string twitterUrl;
  std::string facebookUrl;
  bool shouldShowSignupPopup = false;  // set by the sign-up button; nothing draws it

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;
};

class WinGameScreenController : public ScreenController {
  STARLANE_COMPONENT(WinGameScreenController, ScreenController)
 public:
  void onStart() override;
  void onUpdate() override;
  // Fits the view again when the window changes.
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
