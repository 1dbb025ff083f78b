/*
 * Computes the vertical room that loose pickups float in and turns back a drift that meets its
 * edge. bounceVertically asks floorAt for the floor under the pickup and top for the upper edge.
 * floorAt fills a class-wide list of ground colliders on its first call and reuses it until
 * ResetStaticVariables empties it.
 */
#include "items/play_area.h"

#include "core/screen_bounds.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

namespace starlane {

void PlayArea::ResetStaticVariables() {
  grounds.clear();
  groundsKnown = false;
}

void PlayArea::findGrounds() {
  // Set before the search, so a level without ground is searched once and not on every call.
  groundsKnown = true;
  for (eng::SceneObject* ground : eng::World::findAllWithTag("Ground"))
    for (eng::Collider2D* c : ground->getComponents<eng::Collider2D>()) grounds.emplace_back(c);
}

float PlayArea::top() { return ScreenBounds::playAreaTop(); }

float PlayArea::floorAt(float x) {
  if (!groundsKnown) findGrounds();
  float floor = ScreenBounds::bottomRightPosition.y;
  // A ceiling in the upper half of the view is no ground to stand on.
  const float middle = (ScreenBounds::topLeftPosition.y + ScreenBounds::bottomRightPosition.y) / 2;
  for (const eng::Ref<eng::Collider2D>& ref : grounds) {
    const eng::Collider2D* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    const eng::Bounds b = c->bounds();
    // With a view bottom of -1, a middle of 0 and grounds under x topping out at -0.8 and -0.6,
    // the result is -0.6.
    if (b.min().x <= x && x <= b.max().x && b.max().y < middle) floor = std::max(floor, b.max().y);
  }
  return floor;
}

bool PlayArea::bounceVertically(eng::Vec3& p, float& stepY, float margin) {
  // No view measured yet (no ScreenBounds in the scene): nothing to keep inside.
  if (ScreenBounds::topLeftPosition.y <= ScreenBounds::bottomRightPosition.y) return false;
  const float bottom = floorAt(p.x) + margin;
  const float ceiling = top() - margin;
  if (p.y <= bottom) {
    p.y = bottom;
    // A plain sign flip would send a centre that is already moving inwards back to the edge.
    stepY = std::fabs(stepY);
    return true;
  }
  if (p.y >= ceiling) {
    p.y = ceiling;
    stepY = -std::fabs(stepY);
    return true;
  }
  return false;
}

}  // namespace starlane
