/*
 * Turns the camera's view corners into world heights and sets the grid's bars and plane against
 * them. ApplyGridLayout measures through ColliderHeight and moves through PlaceY, which ignores a
 * null object. The top bar is handled before the plane, because the plane hangs below it by the
 * height measured there.
 */
#include "ui/grid_layout.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "ui/util.h"

namespace starlane {

void PlaceY(eng::SceneObject* object, float y) {
  if (!object) return;
  const eng::Vec3 p = object->transform().position();
  object->transform().setPosition({p.x, y, p.z});
}

float ColliderHeight(const eng::SceneObject& object) {
  const auto* box = object.getComponent<eng::BoxCollider2D>();
  return box ? box->size().y * object.transform().lossyScale().y : 0;
}

void ApplyGridLayout(eng::SceneObject* topBar, eng::SceneObject* plane, eng::SceneObject* bottomBar,
                     const eng::Camera& camera) {
  // The view's edges, not the window's: in a letterboxed window those lie in the bars.
  const float bottom = camera.viewportToWorldPoint({0, 0, 0}).y;
  const float top = camera.viewportToWorldPoint({0, 1, 0}).y;
  if (bottomBar) {
    // Half the height lifts the bar's centre: with the view's bottom at -5 and a bar 2 high, y
    // becomes -4 and the lower edge rests on -5.
    PlaceY(bottomBar, bottom + ColliderHeight(*bottomBar) / 2);
    if (eng::SceneObject* tv = bottomBar->findChild("TV")) tv->setActive(!Util::isTouchDetected);
    if (eng::SceneObject* touch = bottomBar->findChild("NonTV")) touch->setActive(Util::isTouchDetected);
  }
  float topBarHeight = 0;
  if (topBar) {
    PlaceY(topBar, top);
    topBarHeight = ColliderHeight(*topBar);
  }
  // Without a top bar the height is still 0, so the plane goes to the view's top edge itself.
  PlaceY(plane, top - topBarHeight);
}

}  // namespace starlane
