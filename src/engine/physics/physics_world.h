#pragma once
// PhysicsWorld: the engine system that moves bodies, finds contacts and
// answers queries. Box2D does the pushing; contacts and queries are found on
// the colliders' own world shapes, so they work for every body type,
// including colliders moved only by their transforms.
//
// Each physics step (engine.h, step 4), after the components' onPhysicsStep:
//   1. transforms -> bodies: a pose changed through the transform is taken over;
//   2. the bodies move (gravity, velocities, push-out);
//   3. bodies -> transforms for the bodies that moved;
//   4. contacts are found on the shapes as they are now and delivered: first
//      every exit, then enters and stays, each group in the order the
//      colliders joined (older collider first); for one contact the older
//      collider's object is called first. A stay comes once per step from the
//      step after the enter on (50 a second at the 0.02 s step).
// The rules for joining and leaving are in collider2d.h.
//
// Queries see triggers and solids alike, at their places as of the last
// physics step; a collider that just joined, or whose shape a setter
// changed, is placed at once. Call syncTransforms() first to see colliders
// moved through their transforms since.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/physics_layers.h"

#include <limits>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider2D;
class ComponentRegistry;
class Rigidbody2D;
class SceneObject;
class Transform;

constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null on a miss
  Vec2 point;                      // (0, 0) on a miss
  Vec2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  SceneObject* object() const;
  Transform* transform() const;
};

// A collider under a point or in an area, with the world z of its object so
// that a caller can pick the nearest (smaller z is nearer the camera).
struct OverlapHit2D {
  Collider2D* collider = nullptr;
  float z = 0;
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world, or null when physics is not installed.
  static PhysicsWorld* find();

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // Layers that ignore each other make no contacts (triggers and solids).
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  const LayerMatrix& layerMatrix() const;

  // The nearest collider on the ray from `origin` along `direction` (any
  // length) within `distance`. A ray that starts inside a collider hits it
  // at the origin, at distance 0.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                       LayerMask mask = LayerMask::all()) const;
  // The colliders containing the point, nearest (smallest z) first; equal z
  // in the order the colliders joined.
  std::vector<OverlapHit2D> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all()) const;
  // The colliders overlapping a box (centre, full size, rotation in degrees),
  // in the same order.
  std::vector<OverlapHit2D> overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                       LayerMask mask = LayerMask::all()) const;
  // Moves every collider's query shape to where its transform is now.
  void syncTransforms();

  // Whether the two colliders are in contact as of the last physics step.
  bool isTouching(const Collider2D& a, const Collider2D& b) const;
  // Number of colliders taking part (for tests and tools).
  std::size_t colliderCount() const;

  // How the trigger pass finds boxes that may touch. Auto sweeps along x while there are few
  // colliders (nothing to set up) and takes the grid for crowds (a side-scroller packs them
  // into one x band, where a sweep meets nearly every box). Tests and benchmarks pin one.
  enum class BroadPhase : std::uint8_t { Auto, Sweep, Grid };
  void setBroadPhase(BroadPhase b);

  void physicsStep(float step) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;

  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c, bool deliverExits);
  void placeCollider(Collider2D& c);
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void bodyChanged(Rigidbody2D& rb);
  Vec2 bodyVelocity(const Rigidbody2D& rb) const;
  void setBodyVelocity(Rigidbody2D& rb, Vec2 v);
  float bodyAngularVelocity(const Rigidbody2D& rb) const;
  void setBodyAngularVelocity(Rigidbody2D& rb, float degreesPerSecond);
  void applyToBody(Rigidbody2D& rb, Vec2 amount, bool impulse);
  Vec2 bodyPosition(const Rigidbody2D& rb) const;

  std::unique_ptr<Impl> impl_;
};

// Game-facing shortcuts to the running engine's world. Without an installed
// world they log once and answer as if the world were empty.
class Physics2D {
 public:
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                              LayerMask mask = LayerMask::all());
  static std::vector<OverlapHit2D> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
  static std::vector<OverlapHit2D> overlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                              LayerMask mask = LayerMask::all());
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static Vec2 gravity();
  static void setGravity(Vec2 gravity);
};

// Adds the physics world to the engine (once) and registers the components.
PhysicsWorld& installPhysics(Engine& engine);
// BoxCollider2D, CircleCollider2D, Rigidbody2D.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
