/*
 * Keeps the pop-up 50 units below the screen's bottom anchor until it is wanted, and sizes it
 * around the picture it is given. Hide is the way down in each case: onStart jumps there at once,
 * while a release or the close icon glides there over 4.2 seconds.
 */
#include "ui/promo_popup_controller.h"

#include "core/url_opener.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "ui/generic_button.h"

namespace starlane {

void PromoPopupController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("promoURL", &PromoPopupController::promoURL);
}

void PromoPopupController::onStart() {
  eng::Log::info("PromoPopupController::Start");
  Hide(false);
}

void PromoPopupController::Hide(bool shouldUseTween) {
  // bottomPosition is set in the base's creation step, so that must have run before this.
  const float y = bottomPosition.y - kBelowBottom;
  if (!shouldUseTween) {
    const eng::Vec3 p = transform().position();
    transform().setPosition({p.x, y, p.z});
    return;
  }
  eng::Tween::moveToY(&object(), y, kHideSeconds).ease(eng::Ease::InOutBounce);
}

void PromoPopupController::SetPromoImage(const eng::Sprite& image) {
  const eng::Rect whole{0, 0, image.rect().w, image.rect().h};
  std::shared_ptr<const eng::Sprite> sprite = eng::Sprite::create(image, whole, {0.5f, 0.5f}, 100);
  // A picture of 400 by 300 pixels measures 4 by 3 units, which puts the close icon at (1.6, 1.5),
  // on the top edge near the right corner.
  const eng::Vec2 size = sprite->size();
  if (auto* renderer = getComponent<eng::SpriteRenderer>()) renderer->sprite = sprite;
  if (auto* box = getComponent<eng::BoxCollider2D>()) box->setSize(size);
  if (eng::SceneObject* close = object().findChild("PromoCloseIcon"))
    close->transform().setLocalPosition({0.4f * size.x, 0.5f * size.y, close->transform().localPosition().z});
}

void PromoPopupController::onPointerUp() {
  eng::Log::info("PromoPopupController::OnMouseUp");
  UrlOpener::OpenConfiguredUrl(promoURL);
  Hide(true);
}

void PromoPopupController::HandleButtonClick(GenericButton* button) {
  if (button->object().name() == "PromoCloseIcon") Hide(true);
}

}  // namespace starlane
