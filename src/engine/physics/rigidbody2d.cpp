/*
 * Holds a body's settings in plain fields and passes changes on to the physics world while a body
 * exists there. onEnable looks up the world and asks for a body; onDisable and the destructor give
 * it up. Calls that need the body first check both world_ and rec_, so without one the setters
 * just store their value and the getters fall back to the stored one.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace eng {

bool FieldTraits<BodyType2D>::load(const nlohmann::json& j, BodyType2D& out, LoadContext& ctx) {
  // Names must match exactly: "dynamic" is an error. On failure out keeps its former value.
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Dynamic") out = BodyType2D::Dynamic;
    else if (s == "Kinematic") out = BodyType2D::Kinematic;
    else if (s == "Static") out = BodyType2D::Static;
    else {
      ctx.error("unknown body type \"" + s + "\" (Dynamic, Kinematic or Static)");
      return false;
    }
    return true;
  }
  // 2 loads as Static; 3 and 1.0 fall through to the error, the latter because JSON holds it as a
  // float.
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
    out = static_cast<BodyType2D>(j.get<int>());
    return true;
  }
  ctx.error("expected a body type: \"Dynamic\", \"Kinematic\" or \"Static\"");
  return false;
}

Rigidbody2D::~Rigidbody2D() {
  if (world_ && rec_) world_->removeBody(*this);
}

void Rigidbody2D::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("bodyType", &Rigidbody2D::bodyType_)
      .add("gravityScale", &Rigidbody2D::gravityScale_)
      .add("mass", &Rigidbody2D::mass_)
      .add("drag", &Rigidbody2D::drag_)
      .add("angularDrag", &Rigidbody2D::angularDrag_)
      .add("freezeRotation", &Rigidbody2D::freezeRotation_)
      .add("velocity", &Rigidbody2D::velocity_)
      .add("angularVelocity", &Rigidbody2D::angularVelocity_);
}

// Passes the whole component, not the changed value, so a setter must store its field before
// calling this.
void Rigidbody2D::changed() {
  if (world_ && rec_) world_->bodyChanged(*this);
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type != BodyType2D::Dynamic) {
    // A body taken out of the simulation's hands stops where it is.
    velocity_ = {};
    angularVelocity_ = 0;
    // Clearing the fields is not enough: while a body exists, velocity() reads from the world.
    if (world_ && rec_) {
      world_->setBodyVelocity(*this, {});
      world_->setBodyAngularVelocity(*this, 0);
    }
  }
  changed();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  changed();
}

void Rigidbody2D::setMass(float mass) {
  // The negated test also catches NaN, which fails every comparison; infinity passes it and is
  // stopped by isfinite.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::warning("Rigidbody2D on '{}': mass {} is not a positive number; keeping {}", name(), mass, mass_);
    return;
  }
  mass_ = mass;
  changed();
}

void Rigidbody2D::setDrag(float drag) {
  drag_ = drag;
  changed();
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  changed();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  changed();
}

Vec2 Rigidbody2D::velocity() const { return world_ && rec_ ? world_->bodyVelocity(*this) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (world_ && rec_) world_->setBodyVelocity(*this, v);
}

float Rigidbody2D::angularVelocity() const {
  return world_ && rec_ ? world_->bodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (world_ && rec_) world_->setBodyAngularVelocity(*this, degreesPerSecond);
}

// Without a body the force is dropped, unlike a velocity, which is stored.
void Rigidbody2D::addForce(Vec2 force) {
  if (world_ && rec_) world_->applyToBody(*this, force, false);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (world_ && rec_) world_->applyToBody(*this, impulse, true);
}

Vec2 Rigidbody2D::position() const {
  return world_ && rec_ ? world_->bodyPosition(*this) : transform().position().xy();
}

void Rigidbody2D::onEnable() {
  world_ = PhysicsWorld::find();
  // The rec_ test keeps a second body from being added for the same component.
  if (world_ && !rec_) world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (world_ && rec_) world_->removeBody(*this);
}

}  // namespace eng
