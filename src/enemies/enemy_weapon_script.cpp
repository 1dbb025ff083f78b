/*
 * Moves a bullet along direction and retires it through one coroutine, DestroyObject, which starts
 * on any of three events: starting outside the view, leaving the view, or touching the player. A
 * hit is reported as a message rather than a direct call, so the bullet never needs to know which
 * component takes the damage.
 */
#include "enemies/enemy_weapon_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"
#include "weapons/weapon_messages.h"

namespace starlane {

STARLANE_MESSAGES(EnemyWeaponScript, STARLANE_MSG(DestroyObject))

void EnemyWeaponScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  // Scene files name this class with "component" to set it: {"component": "EnemyWeaponScript", "type": 3}.
  f.add("type", &EnemyWeaponScript::type)
      .add("damage", &EnemyWeaponScript::damage)
      .add("speed", &EnemyWeaponScript::speed)
      .add("direction", &EnemyWeaponScript::direction);
}

void EnemyWeaponScript::onStart() {
  myGo = &object();
  myTr = &transform();
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  cam = eng::Camera::main();
  player = eng::World::findWithTag("Player");
  playerScript = player ? player->getComponent<PlayerScript>() : nullptr;
  // Made outside the view: it could never be seen leaving it.
  if (eng::SpriteRenderer* sprite = mySpriteRdr.get(); sprite && !sprite->isVisible())
    startRoutine(DestroyObject());
}

void EnemyWeaponScript::onUpdate() {
  const float dt = eng::Time::deltaTime();
  // With direction (-1, 0), speed 4 and a 0.02 s frame the bullet moves 0.08 units left; z stays
  // as it was.
  myTr->setPosition(myTr->position() + eng::Vec3(direction.x * speed * dt, direction.y * speed * dt, 0));
}

void EnemyWeaponScript::onBecameInvisible() {
  // A bullet that is already inactive has nothing left to retire, so no routine is started for it.
  if (object().activeInHierarchy()) startRoutine(DestroyObject());
}

void EnemyWeaponScript::onTriggerEnter(eng::Collider2D& other) {
  if (!other.object().compareTag("Player")) return;
  // The message climbs from the collider's object, so a handler on one of its parents can receive
  // it.
  other.object().sendMessageUpwards(msg::ApplyDamageMessageReceiver, damage);
  startRoutine(DestroyObject());
}

eng::Routine EnemyWeaponScript::DestroyObject() {
  // The one-frame wait lets the callback that started this routine finish before the object goes
  // inactive.
  co_await eng::nextFrame();
  object().setActive(false);
}

}  // namespace starlane
