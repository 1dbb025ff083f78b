/*
 * Walks an object along a list of points by spending a per-frame distance budget. The route is
 * read lazily on the first update that finds it unread, then cached, so markers that move later
 * don't bend it. The update advances the target index, and the arrival step either wraps that
 * index or marks the run finished before it sends the message.
 */
#include "engine/motion/waypoint_follower.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace eng {

void WaypointFollower::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("waypoints", &WaypointFollower::waypoints)
      .add("waypointParent", &WaypointFollower::waypointParent)
      .add("speed", &WaypointFollower::speed)
      .add("loop", &WaypointFollower::loop)
      .add("endMessage", &WaypointFollower::endMessage);
}

void WaypointFollower::readRoute() {
  route_.clear();
  if (SceneObject* markers = waypointParent.get())
    for (SceneObject* c : markers->children()) route_.push_back(c->transform().position());
  // Covers both a missing parent and a parent without children.
  if (route_.empty()) route_ = waypoints;
  if (route_.empty()) Log::warning("WaypointFollower on \"{}\": no waypoints; it stays put", name());
  routeRead_ = true;
  target_ = 0;
  finished_ = false;
}

void WaypointFollower::setWaypoints(std::vector<Vec3> points) {
  route_ = std::move(points);
  routeRead_ = true;
  target_ = 0;
  finished_ = false;
}

void WaypointFollower::restart() {
  routeRead_ = false;
  target_ = 0;
  finished_ = false;
}

void WaypointFollower::reachedLast() {
  if (loop && route_.size() > 1) {  // a lone point would "arrive" every frame
    target_ = 0;
  } else {
    // Set before the message goes out, so a handler that calls restart() or setWaypoints() clears
    // it and the walk goes on.
    finished_ = true;
  }
  if (!endMessage.empty()) {
    std::string message = endMessage;  // the handler may change the field
    object().sendMessage(message);
  }
}

void WaypointFollower::onUpdate() {
  if (!routeRead_) readRoute();
  if (finished_ || route_.empty()) return;
  float budget = speed * Time::deltaTime();
  // Written as a negation so that NaN stops here too, along with zero or negative speed.
  if (!(budget > 0)) return;

  Transform& tr = transform();
  Vec3 pos = tr.position();
  // One lap at most per frame, so a route of coincident points cannot spin.
  for (std::size_t hops = 0; hops < route_.size() && budget > 0; ++hops) {
    Vec3 goal = route_[target_];
    float gap = Vec3::distance(pos, goal);
    if (gap > budget) {
      // With a budget of 5 and gaps of 3 and 4, the first point uses 3 and the remaining 2 covers
      // half of the second gap.
      pos += (goal - pos) * (budget / gap);
      break;
    }
    pos = goal;
    budget -= gap;
    if (++target_ < route_.size()) continue;
    // Written before the message so the handler finds the object standing on the last point.
    tr.setPosition(pos);
    reachedLast();
    if (finished_ || !isActiveAndEnabled()) return;
    pos = tr.position();  // the end handler may have moved it
  }
  tr.setPosition(pos);
}

}  // namespace eng
