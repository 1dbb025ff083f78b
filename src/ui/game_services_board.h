#pragma once
// GameServicesBoard: the desktop game service's own screen, over the title:
// the best scores of the leaderboard, or the achievements and which are won.
// Made from the template "GameServicesBoard" by LocalGameServicesProxy, on
// the page it asked for; it counts as the visible dialog while it shows, and
// Escape, the close button or a closed window take it away again.

#include "ui/generic_dialog_controller.h"

namespace starlane {

class GameServicesBoard : public GenericDialogController {
  STARLANE_COMPONENT(GameServicesBoard, GenericDialogController)
 public:
  bool showingAchievements = false;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void HandleButtonClick(GenericButton* button) override;

  // The rows of each page, as shown.
  static std::string LeaderboardText();
  static std::string AchievementNames();
  static std::string AchievementStates();

  void ShowPage(bool achievements);
  void Close();
};

}  // namespace starlane
