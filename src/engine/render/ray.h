#pragma once
// Rays from the camera and the planes they are cast onto (picking, touch points on the play plane).

#include "engine/core/math.h"

namespace eng {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length
  constexpr Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
  Vec3 normal{0, 0, -1};
  float distance = 0;

  Plane() = default;
  Plane(Vec3 n, Vec3 point) : normal(n.normalized()), distance(-Vec3::dot(normal, point)) {}

  // Distance along the ray to the plane. False when the ray runs parallel to it or points away;
  // `enter` is then 0 (parallel) or the negative distance behind the origin.
  bool raycast(const Ray& ray, float& enter) const;
  float getDistanceToPoint(Vec3 p) const { return Vec3::dot(normal, p) + distance; }
};

}  // namespace eng
