#pragma once
// 2D colliders: the shapes that meet in contacts and answer queries.
//
// Taking part. A collider takes part in physics while it is enabled and its
// object is active and not waiting to be destroyed. The same rule holds for
// every body type (none, static, kinematic, dynamic), for triggers and solids,
// and for every way of coming and going:
//   - Joining (enabled, its object activated, created, copied) starts nothing
//     at once: an overlap found at the next physics step raises the enter
//     calls, even when the shapes already overlapped before.
//   - Leaving (disabled, its object deactivated or destroyed, its scene
//     unloaded) ends its contacts right then: the other side of each contact
//     gets its exit call at once, with the leaving collider as `other`, in the
//     order the contacts began. The leaving side gets the exit too when its
//     object is still active (only the collider was disabled); an inactive or
//     destroyed object gets no calls at all. A side that never heard the
//     enter (its call was cut short) hears no exit either.
//   - An object or collider marked for destruction keeps its contacts frozen
//     (no more enter or stay calls, even later in the same step; no exit; no
//     new contacts) until the end of the frame, when it leaves.
//
// Contacts. Trigger contacts (enter, once per physics step stay, exit) happen
// between any two colliders of which at least one is a trigger; solid
// contacts (enter, exit) between two solid colliders of which at least one has
// a dynamic body, since only a dynamic body can be pushed out. Colliders on
// the same object, or on the same body, never meet; layers meet as the
// physics world's layer matrix says. Calls go to every component, enabled or
// not, of the collider's own object (not to a parent that carries the body).
//
// Geometry. The shape follows the object's world matrix: position, rotation
// about z, scale (a negative scale, or a half turn about x or y, mirrors the
// offset). Contacts test the exact shapes, with touching edges counting as
// overlap. A collider without a body is moved by its transform alone; one on
// a body moves with it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
struct ColliderRec;
}

// A collider's shape in world space, as of its transform right now.
struct WorldShape2D {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 halfExtents;  // box, before rotation
  float radius = 0;  // circle
  float angle = 0;   // radians about z
  float cosAngle = 1, sinAngle = 0;  // of `angle`
  float z = 0;       // the object's world z (for picking)
  bool valid = true;  // false when the transform is not finite
};

class Collider2D : public Component {
  STARLANE_COMPONENT(Collider2D, Component)
 public:
  ~Collider2D() override;
  static void declareFields(FieldList& f);

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Centre of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The world-space axis-aligned box around the shape, from the transform now.
  Bounds bounds() const;
  bool overlapPoint(Vec2 worldPoint) const;
  virtual WorldShape2D worldShape() const = 0;

  // The body this collider moves with: the nearest enabled Rigidbody2D on its
  // object or an ancestor, or null.
  Rigidbody2D* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Places a local shape (centred on the offset) in the world by the transform.
  WorldShape2D placeLocal(WorldShape2D::Kind kind, Vec2 halfExtents, float radius) const;
  // What is wrong with the scene-set shape, or null; reported once when it joins.
  virtual const char* shapeProblem() const { return nullptr; }
  // A setter changed the shape: queries see it at once.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  // The last shape placed and what it was placed from: most colliders stand
  // still or only move, and every step and query asks for the shape.
  struct ShapeCache {
    std::uint64_t stamp = 0;  // 0: nothing cached
    bool root = false;
    WorldShape2D::Kind kind = WorldShape2D::Kind::Box;
    Vec2 halfExtents, offset;
    float radius = 0;
    WorldShape2D shape;
  };
  mutable ShapeCache shapeCache_;
  bool isTrigger_ = false;
  Vec2 offset_;
  bool reported_ = false;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider2D : public Collider2D {
  STARLANE_COMPONENT(BoxCollider2D, Collider2D)
 public:
  static void declareFields(FieldList& f);

  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  WorldShape2D worldShape() const override;

 protected:
  const char* shapeProblem() const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
  STARLANE_COMPONENT(CircleCollider2D, Collider2D)
 public:
  static void declareFields(FieldList& f);

  float radius() const { return radius_; }
  void setRadius(float radius);
  WorldShape2D worldShape() const override;

 protected:
  const char* shapeProblem() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
