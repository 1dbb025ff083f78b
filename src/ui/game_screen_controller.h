#pragma once
// GameScreenController: the in-game screen of every level scene.
//
// MainScript hands a lost level over to it through LostLevelScreen; the
// screen (start wait, events, dialogs, results) lands with the in-game screen,
// and with it its base class of the screen framework.

#include "core/level/level_screens.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace starlane {

class GameScreenController : public eng::Component, public LostLevelScreen {
  STARLANE_COMPONENT(GameScreenController, eng::Component)
 public:
  // Opens the lost-level dialog 1 s later.
  void ShowGameLostScreen() override { eng::Log::info("GameScreenController::ShowGameLostScreen"); }
};

}  // namespace starlane
