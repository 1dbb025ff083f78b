#pragma once
// EnemyPathedScript: an enemy flown by the waypoint follower on its object,
// which stays off until the enemy wakes.

#include "enemies/enemy_script.h"

namespace eng {
class WaypointFollower;
}

namespace starlane {

class EnemyPathedScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyPathedScript, EnemyScript)
 public:
  eng::Ref<eng::WaypointFollower> waypointMover;  // found when created

  void onCreate() override;
  void Activate() override;
  void onUpdate() override {}  // the follower moves it
};

}  // namespace starlane
