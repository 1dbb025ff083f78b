/*
 * Turns a stored distance into a position on a spline and moves the object there. The spline is
 * built by the first call that needs it, from marker objects or listed points, and kept until it
 * is replaced or reset. Setting a distance checks, clamps and places at once, while swapping the
 * path only clamps the distance again.
 */
#include "engine/motion/path_driver.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace eng {

void PathDriver::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("points", &PathDriver::points)
      .add("closed", &PathDriver::closedPath)
      .add("relative", &PathDriver::relative)
      .add("pathObject", &PathDriver::pathObject)
      .add("distance", &PathDriver::startDistance);
}

void PathDriver::onCreate() { distance_ = startDistance; }

void PathDriver::build() const {
  std::vector<Vec3> pts;
  if (SceneObject* route = pathObject.get()) {
    for (SceneObject* c : route->children()) pts.push_back(c->transform().position());
    if (pts.empty())
      Log::warning("PathDriver on \"{}\": path object \"{}\" has no children; using the points", name(),
                   route->name());
  }
  // Reached without a path object and also when that object has no children.
  if (pts.empty()) {
    pts = points;
    if (relative) {
      // The origin is read once, so moving the object later does not shift the path.
      Vec3 origin = object().transform().position();
      for (Vec3& p : pts) p += origin;
    }
  }
  path_ = std::make_shared<const Spline>(std::move(pts), closedPath);
}

const Spline& PathDriver::path() const {
  if (!path_) build();
  return *path_;
}

std::shared_ptr<const Spline> PathDriver::sharedPath() const {
  if (!path_) build();
  return path_;
}

void PathDriver::setPath(std::shared_ptr<const Spline> path) {
  if (!path) {
    Log::warning("PathDriver on \"{}\": setPath without a path; keeping the old one", name());
    return;
  }
  path_ = std::move(path);
  warnedEmpty_ = false;
  distance_ = clampToPath(distance_);
}

float PathDriver::clampToPath(float d) const {
  const Spline& p = path();
  if (p.closed()) return d;
  return std::clamp(d, 0.0f, p.length());
}

void PathDriver::setDistance(float d) {
  // A stored NaN would survive each later advance(), which adds to the old distance.
  if (!std::isfinite(d)) {
    Log::warning("PathDriver on \"{}\": distance {} ignored", name(), d);
    return;
  }
  distance_ = clampToPath(d);
  place();
}

bool PathDriver::atEnd() const {
  const Spline& p = path();
  // An empty path has length 0, which any clamped distance reaches, hence the separate test for
  // points.
  return !p.closed() && !p.points().empty() && distance_ >= p.length();
}

void PathDriver::place() {
  const Spline& p = path();
  if (p.points().empty()) {
    if (!warnedEmpty_) Log::warning("PathDriver on \"{}\": no path points; the object stays put", name());
    warnedEmpty_ = true;
    return;
  }
  transform().setPosition(p.pointAtDistance(distance_));
}

}  // namespace eng
