#include "weapons/player_weapon_firing_at_direction_of_breed_script.h"

#include "engine/core/transform.h"

#include <cmath>

namespace starlane {

eng::Vec3 PlayerWeaponFiringAtDirectionOfBreedScript::FrameStep(float dt) const {
  // The turn applies to this frame's step only; `direction` itself is left as the enemy set it.
  const float a = kTurnDegrees * eng::kDeg2Rad;
  const eng::Vec3 turned(direction.x * std::cos(a) - direction.y * std::sin(a),
                         direction.x * std::sin(a) + direction.y * std::cos(a), 0);
  return transform().transformDirection(turned) * (speed * dt);
}

}  // namespace starlane
