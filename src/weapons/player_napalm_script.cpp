/*
 * Runs a napalm patch as one timed routine, started when the patch comes into view and ended by
 * switching the object off. The routine sets the animator's spawned flag around the burning phase,
 * and the trigger callback passes contact damage to enemies.
 */
#include "weapons/player_napalm_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/weapon_messages.h"

namespace starlane {

void PlayerNapalmScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("startDelay", &PlayerNapalmScript::startDelay).add("lifeTime", &PlayerNapalmScript::lifeTime);
}

void PlayerNapalmScript::TakeParts() {
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  myAnimator = getComponent<eng::Animator>();
}

void PlayerNapalmScript::onStart() { TakeParts(); }

void PlayerNapalmScript::onBecameVisible() {
  // A patch made during a frame is seen before its first frame step.
  if (!mySpriteRdr && !myAnimator) TakeParts();
  startRoutine(Burn());
}

void PlayerNapalmScript::SetSpawned(bool spawned) {
  if (eng::Animator* animator = myAnimator.get()) animator->setBool(kSpawnedParameter, spawned);
}

eng::Routine PlayerNapalmScript::Burn() {
  // Only the sprite's alpha changes; the object stays active, so the routine can wait out the
  // delay.
  if (eng::SpriteRenderer* sprite = mySpriteRdr.get()) sprite->color.a = 0;
  co_await eng::waitSeconds(startDelay);
  SetSpawned(true);
  co_await eng::waitSeconds(lifeTime);
  // With startDelay 2 and lifeTime 3, the patch goes out one frame after about 5 s in view.
  co_await eng::nextFrame();
  SetSpawned(false);
  object().setActive(false);
}

void PlayerNapalmScript::onTriggerEnter(eng::Collider2D& other) {
  // Sent upwards so that a collider on a child object still reaches a receiver on its parent.
  if (other.object().compareTag("Enemy")) other.object().sendMessageUpwards(msg::ApplyDamageMessageReceiver, kContactDamage);
}

}  // namespace starlane
