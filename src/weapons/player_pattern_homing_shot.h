#pragma once
// PlayerPatternHomingShot: the homing pattern of the ship's missiles. Each
// bullet heads for the enemy nearest the ship among those ahead of it on
// screen, and flies straight right when there is none.
//
// A target is kept from bullet to bullet and volley to volley, but checked
// before every bullet: one that died (its death sequence is still on screen),
// went inactive or no longer passes the choice (fell behind the ship, sank
// to the bottom edge, left the screen) is dropped for a new one, so missiles
// never chase a wreck.

#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "engine/patterns/shot_pattern.h"

#include <string_view>

namespace eng {
class Transform;
}

namespace starlane {

class PlayerScript;

class PlayerPatternHomingShot : public eng::HomingShot {
  STARLANE_COMPONENT(PlayerPatternHomingShot, eng::HomingShot)
 public:
  // Only enemies this far ahead of the ship qualify.
  static constexpr float kAheadOfShip = 0.25f;
  // ... and this far above the screen's bottom edge.
  static constexpr float kAboveBottom = 0.15f;
  // The package's angle for straight right, where bullets go without a target.
  static constexpr float kStraightRight = -90.0f;

  PlayerPatternHomingShot();

  // The ship, found on first use. Held weakly and found again once a new
  // level has replaced it.
  static inline eng::Ref<PlayerScript> playerScript;

  // Among the active objects tagged tagName that qualify, the transform of the
  // one nearest the ship (nearest `origin` when there is no ship); null when
  // none qualifies. The transform belongs to its object and lives as long.
  eng::Transform* GetClosestTransformFromTagName(eng::Vec3 origin, std::string_view tagName);

 protected:
  eng::SceneObject* chooseTarget() override;
  bool keepTarget(const eng::SceneObject& current) const override;

 private:
  static PlayerScript* Ship();
  // Alive, active and inside the choice's area.
  static bool Qualifies(const eng::SceneObject& candidate, const PlayerScript* ship);

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
  STARLANE_LEVEL_RESET(resetClassState);
};

}  // namespace starlane
