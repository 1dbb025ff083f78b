#pragma once
// What a solid contact tells each side (Component::onContactEnter/Exit).
// Each side gets its own view: `other` is always the collider it touched.

#include "engine/core/math.h"

#include <array>
#include <string>

namespace eng {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;   // world space
  Vec2 normal;  // unit, from the other collider towards this side
  float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
  Collider2D* other = nullptr;  // the collider touched
  Collider2D* own = nullptr;    // this side's collider
  Rigidbody2D* otherBody = nullptr;
  Rigidbody2D* ownBody = nullptr;
  // The other side's velocity minus this side's, at the first contact point.
  Vec2 relativeVelocity;
  // Where they touch; none on exit.
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  // The other collider's object, and shortcuts the game reads most.
  SceneObject& object() const;
  Transform& transform() const;
  const std::string& tag() const;
};

}  // namespace eng
