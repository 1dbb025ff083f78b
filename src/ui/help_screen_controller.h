#pragma once
// HelpScreenController: the help as a scene of its own ("HelpScene"), its
// pages on a pager under a title bar, a bar of buttons along the bottom (the
// thanks and more-games buttons stay hidden on this platform). Each
// page shows its "TV" text on a television (remote and pad) and its "NonTV"
// text elsewhere. Escape, pad B, Home, Menu and the back button load the
// title at once; it does not go through the loading scene.

#include "engine/core/ref.h"
#include "ui/screen_controller.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace starlane {

class SwipingPlane;

class HelpScreenController : public ScreenController {
  STARLANE_COMPONENT(HelpScreenController, ScreenController)
 public:
  eng::Ref<eng::SceneObject> thanksDialog;  // optional
  std::string moreGamesUrl;                  // the configured page of our other games

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onUpdate() override;
  void AdjustPositions() override;
  void HandleButtonClick(GenericButton* button) override;

 private:
  void layOut();

  eng::Ref<SwipingPlane> pages_;
};

}  // namespace starlane
