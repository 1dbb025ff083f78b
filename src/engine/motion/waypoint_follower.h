#pragma once
// WaypointFollower: moves its object from point to point in straight lines at
// a steady speed, each frame while enabled (in game time).
//
// The points are world positions: the children of `waypointParent`, in child
// order, or else `waypoints`. They are read when the follower first moves, so
// markers may be children of the moving object itself. After the last point
// it stops, or heads for the first one again when `loop` is set; on reaching
// the last point it sends `endMessage` to its own object, when one is named.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {

class WaypointFollower : public Component {
  STARLANE_COMPONENT(WaypointFollower, Component)
 public:
  static void declareFields(FieldList& f);

  void onUpdate() override;

  // Replaces the route; the next target is its first point.
  void setWaypoints(std::vector<Vec3> points);
  // Heads for the first point again (reading the markers again too).
  void restart();

  // The route in use (empty until the follower first moves).
  const std::vector<Vec3>& route() const { return route_; }
  // Index of the point it is heading for.
  std::size_t targetIndex() const { return target_; }
  // Reached the last point of a route that does not loop.
  bool finished() const { return finished_; }

  // Scene-set.
  std::vector<Vec3> waypoints;
  Ref<SceneObject> waypointParent;
  float speed = 1;  // world units per second
  bool loop = false;
  std::string endMessage;

 private:
  void readRoute();
  void reachedLast();

  std::vector<Vec3> route_;
  std::size_t target_ = 0;
  bool routeRead_ = false;
  bool finished_ = false;
};

}  // namespace eng
