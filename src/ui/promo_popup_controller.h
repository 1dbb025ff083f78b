#pragma once
// PromoPopupController: a pop-up that advertises one page. It starts out of
// sight; whoever brings it up gives it a picture and a link. Releasing the
// pointer on it opens the link (only a configured https page, see UrlOpener)
// and sends it away; its close icon only sends it away. Nothing in the game
// brings it up yet.

#include "engine/render/sprite.h"
#include "ui/screen_controller.h"

#include <string>

namespace starlane {

class PromoPopupController : public ScreenController {
  STARLANE_COMPONENT(PromoPopupController, ScreenController)
 public:
  static constexpr float kBelowBottom = 50;
  static constexpr float kHideSeconds = 4.2f;

  std::string promoURL;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onPointerUp() override;
  void HandleButtonClick(GenericButton* button) override;

  void Hide(bool shouldUseTween);
  void SetPromoLink(const std::string& url) { promoURL = url; }
  // The whole picture, centred, 100 pixels a unit; the collider and the close icon follow its size.
  void SetPromoImage(const eng::Sprite& image);
};

}  // namespace starlane
