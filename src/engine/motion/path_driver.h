#pragma once
// PathDriver: places its object at a distance along a spline path. Movers
// (enemy behaviours) change the distance; the driver does the placing.
//
// The path is in world space and is built the first time it is needed:
//   - from the children of `pathObject`, in child order, at their world
//     positions then (a route drawn as marker objects in the scene), or else
//   - from `points`: world positions, or offsets from the object's own
//     position at that moment when `relative` is set (for templates that are
//     copied anywhere).
// Drivers can share one path (setPath(other)), so a column of objects can
// follow the same curve at different distances.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/motion/spline.h"

#include <memory>
#include <vector>

namespace eng {

class PathDriver : public Component {
  STARLANE_COMPONENT(PathDriver, Component)
 public:
  static void declareFields(FieldList& f);

  // Open paths keep the distance within [0, length]; closed paths take it as
  // given and wrap the point, so a looping mover can just keep adding.
  float distance() const { return distance_; }
  void setDistance(float d);
  void advance(float delta) { setDistance(distance_ + delta); }
  // Puts the object at the current distance. A driver without a path (no
  // points at all) leaves its object where it is.
  void place();

  float length() const { return path().length(); }
  bool closed() const { return path().closed(); }
  // On an open path, at its far end.
  bool atEnd() const;

  const Spline& path() const;
  std::shared_ptr<const Spline> sharedPath() const;
  // Swaps the path, keeping the distance (clamped to the new one when open).
  // The object moves at the next place(), setDistance() or advance().
  void setPath(std::shared_ptr<const Spline> path);
  void setPath(Spline path) { setPath(std::make_shared<const Spline>(std::move(path))); }
  void setPath(const PathDriver& other) { setPath(other.sharedPath()); }
  // Forgets the built path so it is built again from the fields.
  void rebuild() { path_.reset(); }

  // Scene-set.
  std::vector<Vec3> points;
  bool closedPath = false;
  bool relative = false;
  Ref<SceneObject> pathObject;
  float startDistance = 0;

  void onCreate() override;

 private:
  void build() const;
  float clampToPath(float d) const;

  mutable std::shared_ptr<const Spline> path_;
  float distance_ = 0;
  mutable bool warnedEmpty_ = false;
};

}  // namespace eng
