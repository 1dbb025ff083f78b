/*
 * Steps the shot along its direction as turned by its own rotation, ignoring z.
 */
#include "weapons/player_weapon_firing_at_direction_script.h"

#include "engine/core/transform.h"

namespace starlane {

eng::Vec3 PlayerWeaponFiringAtDirectionScript::FrameStep(float dt) const {
  return transform().transformDirection(eng::Vec3(direction.x, direction.y, 0)) * (speed * dt);
}

}  // namespace starlane
