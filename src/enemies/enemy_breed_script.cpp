/*
 * Launches a shot from the object's position on call, then ends the firing state and makes the
 * body dynamic again.
 */
#include "enemies/enemy_breed_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"

namespace starlane {

PlayerWeaponScript* EnemyBreedScript::LaunchProjectile() {
  if (!object().activeInHierarchy()) return nullptr;
  // Upside down, up().y is -1, so the shot heads downwards.
  PlayerWeaponScript* shot = LaunchShot(transform().position(), {transform().right().x, transform().up().y});
  if (eng::Animator* animator = myAnimator.get()) animator->setBool("Firing_Bool", false);
  isFiring = false;
  if (eng::Rigidbody2D* body = myRigidbody2D.get()) body->setBodyType(eng::BodyType2D::Dynamic);
  return shot;
}

}  // namespace starlane
