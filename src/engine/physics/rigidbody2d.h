#pragma once
// Rigidbody2D: makes its object (and the colliders on it and below it) a body
// of the physics world.
//
//   - Dynamic bodies fall by gravity (times gravityScale), are pushed out of
//     solid colliders and write their pose back to the transform after each
//     physics step (z is kept).
//   - Kinematic bodies move by their velocity only and push dynamic ones.
//   - Static bodies do not move by themselves.
// Every kind may also be moved through its transform: the new pose is taken
// over (a teleport, no velocity) at the start of the next physics step.
// Switching to kinematic or static stops the body. A disabled Rigidbody2D
// counts as absent: its colliders act as colliders without a body.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyRec;
}

// Scene files give the name ("Dynamic", "Kinematic", "Static") or 0, 1, 2.
enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

template <>
struct FieldTraits<BodyType2D> {
  static bool load(const nlohmann::json& j, BodyType2D& out, LoadContext& ctx);
};

class Rigidbody2D : public Component {
  STARLANE_COMPONENT(Rigidbody2D, Component)
 public:
  ~Rigidbody2D() override;
  static void declareFields(FieldList& f);

  BodyType2D bodyType() const { return bodyType_; }
  void setBodyType(BodyType2D type);
  bool isKinematic() const { return bodyType_ == BodyType2D::Kinematic; }
  // true: kinematic; false: dynamic.
  void setIsKinematic(bool kinematic) { setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear and angular damping, per second.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  // World units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // A force in world units, applied at the centre of mass until the next step.
  void addForce(Vec2 force);
  // An instant change of momentum.
  void addImpulse(Vec2 impulse);
  // The body's pose in the physics world (the transform's, between steps).
  Vec2 position() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void changed();

  BodyType2D bodyType_ = BodyType2D::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  // Kept here while no body exists and taken over when one is made.
  Vec2 velocity_;
  float angularVelocity_ = 0;
  PhysicsWorld* world_ = nullptr;
  detail::BodyRec* rec_ = nullptr;
};

}  // namespace eng
