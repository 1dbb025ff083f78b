#pragma once
// WinBoardController: a board of the game scene that celebrates a win with
// its particles while shown. Its home button asks for an interstitial.

#include "engine/core/ref.h"
#include "ui/sliding_board_controller.h"

namespace eng {
class ParticleSystem;
}

namespace starlane {

class GameScreenController;

class WinBoardController : public SlidingBoardController {
  STARLANE_COMPONENT(WinBoardController, SlidingBoardController)
 public:
  eng::Ref<GameScreenController> gameScreenController;
  eng::Ref<eng::ParticleSystem> particle;  // the descendant "Particle"'s; optional

  void onCreate() override;
  void onStart() override;
  void Show() override;
  void Hide() override;
  // Only moves: the win board's owner decides when it is switched on.
  void ShowWithoutTween() override { placeAtMiddle(); }
  void HandleButtonClick(GenericButton* button) override;
};

}  // namespace starlane
