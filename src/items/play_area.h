#pragma once
// PlayArea: the room loose pickups float in: below the HUD's bar and above the
// level's ground (the view's bottom where there is none). Capsules and coins
// both keep inside it, so neither hides under the bar or sinks into the ground.

#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class Collider2D;
}

namespace starlane {

class PlayArea {
 public:
  // The top of the highest ground under x, or the view's bottom where there is none.
  static float floorAt(float x);
  // The HUD bar's bottom edge in the world.
  static float top();

  // Keeps p's centre `margin` inside the floor and the top; a centre that met
  // one of them has `stepY` turned away from it, so the drift bounces. True
  // when p was moved.
  static bool bounceVertically(eng::Vec3& p, float& stepY, float margin);

  // Forgets the level's ground; the next look finds the new level's.
  static void ResetStaticVariables();

 private:
  // The level's "Ground" colliders, looked up on the first look of a level:
  // the ground is laid out with the level and stays.
  static inline std::vector<eng::Ref<eng::Collider2D>> grounds;
  static inline bool groundsKnown = false;
  static void findGrounds();

  STARLANE_CLASS_STATE(ResetStaticVariables);
  STARLANE_LEVEL_RESET(ResetStaticVariables);
};

}  // namespace starlane
