/*
 * Picks and checks the targets of a homing pattern. chooseTarget scans the tagged objects for the
 * qualifying one nearest the ship, and keepTarget puts the current target through the same
 * Qualifies test, so a target is dropped by the rules that chose it. Both use one ship reference
 * shared by the whole class, which is looked up again whenever it is empty.
 */
#include "weapons/player_pattern_homing_shot.h"

#include "core/screen_bounds.h"
#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "player/player_script.h"

#include <limits>

namespace starlane {

PlayerPatternHomingShot::PlayerPatternHomingShot() { fallbackAngle = kStraightRight; }

void PlayerPatternHomingShot::resetClassState() { playerScript.reset(); }

PlayerScript* PlayerPatternHomingShot::Ship() {
  if (!playerScript) playerScript = eng::World::findObjectOfType<PlayerScript>();
  return playerScript.get();
}

bool PlayerPatternHomingShot::Qualifies(const eng::SceneObject& candidate, const PlayerScript* ship) {
  if (!candidate.activeInHierarchy() || candidate.destroyPending()) return false;
  // A candidate without an EnemyScript passes this check; only a script marked dead rules it out.
  if (const EnemyScript* enemy = candidate.getComponent<EnemyScript>(); enemy && enemy->isDead) return false;
  const eng::Vec3 p = candidate.transform().position();
  // With the ship at x = 2, a candidate at 2.25 is refused and one at 2.5 passes. Without a ship
  // this limit is skipped.
  if (ship && p.x <= ship->transform().position().x + kAheadOfShip) return false;
  return p.x < ScreenBounds::bottomRightPosition.x && p.y > ScreenBounds::bottomRightPosition.y + kAboveBottom;
}

eng::Transform* PlayerPatternHomingShot::GetClosestTransformFromTagName(eng::Vec3 origin,
                                                                        std::string_view tagName) {
  const PlayerScript* ship = Ship();
  // Distance is measured from the ship, not from the bullet; origin only stands in when there is
  // no ship.
  const eng::Vec3 from = ship ? ship->transform().position() : origin;
  eng::Transform* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (eng::SceneObject* o : eng::World::findAllWithTag(tagName)) {
    if (!Qualifies(*o, ship)) continue;
    const float d = eng::Vec3::distance(from, o->transform().position());
    // The strict comparison lets the first object found win a tie.
    if (d < bestDistance) {
      best = &o->transform();
      bestDistance = d;
    }
  }
  return best;
}

eng::SceneObject* PlayerPatternHomingShot::chooseTarget() {
  eng::Transform* t = GetClosestTransformFromTagName(transform().position(), targetTag);
  return t ? &t->object() : nullptr;
}

bool PlayerPatternHomingShot::keepTarget(const eng::SceneObject& current) const {
  return Qualifies(current, Ship());
}

}  // namespace starlane
