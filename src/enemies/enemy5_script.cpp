/*
 * Moves a walker through its rigid body and stops it to shoot. onPhysicsStep finds the ground and
 * sets the walking velocity, onUpdate decides when to halt and start the firing animation, and
 * LaunchProjectile ends the halt. isFiring passes control between them: while it is set, the
 * physics step leaves the body alone. The launch clears canFire, after which onUpdate returns
 * early.
 */
#include "enemies/enemy5_script.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"

#include <cmath>

namespace starlane {

STARLANE_MESSAGES(Enemy5Script, STARLANE_MSG(WakeUp))

void Enemy5Script::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("randomFire", &Enemy5Script::randomFire)
      .add("actionDelayMax", &Enemy5Script::actionDelayMax)
      .add("canFire", &Enemy5Script::canFire);
}

void Enemy5Script::WakeUp() {
  asleep = false;
  CountAsCreated();
  SetPhysicsMoves(true);
}

void Enemy5Script::Activate() {
  // Awake but kinematic it would glide on without gravity and never settle on the ground.
  const bool first = !hasBecameVisible;
  // The flag is read before the base call, so a change made in there cannot hide a first
  // activation.
  Super::Activate();
  if (first) WakeUp();
}

void Enemy5Script::SetPhysicsMoves(bool moves) {
  eng::Rigidbody2D* body = myRigidbody2D.get();
  if (!body) return;
  if (!moves) body->setVelocity({0, 0});  // a kinematic body would keep drifting
  body->setBodyType(moves ? eng::BodyType2D::Dynamic : eng::BodyType2D::Kinematic);
}

void Enemy5Script::onStart() {
  // Upright, up().y is 1 and gravity is unchanged; upside down it is -1, so a scale of 1 becomes
  // -1 and pulls towards the ceiling.
  if (eng::Rigidbody2D* body = myRigidbody2D.get()) body->setGravityScale(body->gravityScale() * transform().up().y);
  Super::onStart();
}

void Enemy5Script::onPhysicsStep() {
  if (isGamePaused || asleep || isFiring) return;
  eng::Rigidbody2D* body = myRigidbody2D.get();
  if (!body) return;
  const eng::Vec3 p = transform().position();
  const eng::Vec3 right = transform().right(), up = transform().up();
  const eng::RaycastHit2D hit = eng::Physics2D::raycast({p.x - kRayBackOffset * right.x, p.y},
                                                        {0, -up.y}, eng::kUnlimitedDistance,
                                                        eng::LayerMask(static_cast<std::uint32_t>(groundLayerMask)));
  // The hit flag, not the point: a miss reports (0, 0), which is ground near y = 0.
  onAir = !(hit && std::fabs(hit.point.y - p.y) <= kGroundReach);
  // The vertical part is handed back as it was, so gravity keeps building up a fall while the walk
  // is set afresh each step.
  body->setVelocity({onAir ? 0.0f : right.x * speed, body->velocity().y});
}

void Enemy5Script::onUpdate() {
  if (isGamePaused || asleep || !canFire || onAir) return;
  if (++actionDelayTimer < actionDelayMax) return;
  // A roll above 1 restarts the wait. Otherwise the timer stays due, so if the aim test below
  // fails, the next frame rolls again.
  if (randomFire && eng::Random::range(1, 5) > kAimChanceOutOfFour) {
    actionDelayTimer = 0;
    return;
  }
  const eng::SceneObject* ship = player.get();
  if (!ship || hp <= 0) return;
  playerTrRelative = transform().inverseTransformPoint(ship->transform().position());
  // The offsets are in the walker's space but the distance is in world units. Without scaling, a
  // ship at (0.5, 0.5) passes with 0.5, while one at (0.9, 0.9) fails with 1.62.
  const float sqrDistance = (ship->transform().position() - transform().position()).xy().sqrLength();
  const float rx = playerTrRelative.x, ry = playerTrRelative.y;
  // Not in its sights: look again next frame.
  if (!(rx > kAimMinX && rx < kAimMaxX && ry > kAimMinY && sqrDistance > kAimMinSqrDistance &&
        sqrDistance < kAimMaxSqrDistance))
    return;
  isFiring = true;
  if (eng::Animator* animator = myAnimator.get()) animator->setBool("Firing_Bool", true);
  SetPhysicsMoves(false);
  actionDelayTimer = 0;
}

PlayerWeaponScript* Enemy5Script::LaunchProjectile() {
  if (!object().activeInHierarchy()) return nullptr;
  canFire = false;
  const eng::Vec3 p = transform().position();
  const eng::Vec3 right = transform().right(), up = transform().up();
  PlayerWeaponScript* shot = LaunchShot({p.x + right.x * kMuzzleX, p.y + up.y * kMuzzleY, p.z}, {right.x, up.y});
  if (eng::Animator* animator = myAnimator.get()) animator->setBool("Firing_Bool", false);
  isFiring = false;
  SetPhysicsMoves(true);
  return shot;
}

}  // namespace starlane
