/*
 * Replaces a shot's flight and contact handling for a weapon that stays in place. The template
 * remembers the copy it launched in bulletClone, so that a later DestroyWeapon on the template can
 * destroy that copy. Contacts pass damage on but leave the collider and the launched state alone.
 */
#include "weapons/player_static_weapon_script.h"

#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "weapons/weapon_messages.h"

namespace starlane {

void PlayerStaticWeaponScript::DestroyWeapon() {
  if (eng::SceneObject* clone = bulletClone.get()) eng::World::destroy(clone);
  // Cleared so that a second call finds no copy and goes straight to Remove.
  bulletClone.reset();
  Remove();
}

PlayerWeaponScript* PlayerStaticWeaponScript::LaunchFromTemplate(eng::Vec3 origin, eng::Vec3 rotation) {
  PlayerWeaponScript* shot = PlayerWeaponScript::LaunchFromTemplate(origin, rotation);
  // A failed launch stores null, so bulletClone never names a copy from an earlier launch.
  bulletClone = shot ? &shot->object() : nullptr;
  return shot;
}

void PlayerStaticWeaponScript::onUpdate() {
  // No flight and no range: only a spread whose parts are all gone ends.
  if (isLaunched && subBulletsCount > 0 && SubBulletsGone()) Remove();
}

void PlayerStaticWeaponScript::onTriggerEnter(eng::Collider2D& other) {
  if (!mySpriteRdr || !isLaunched) return;
  eng::SceneObject& hit = other.object();

  // The limit that removes an ordinary player shot is passed over here.
  if (IsPlayerBullet() && hit.name() == "BulletLimit") return;
  if (IsPlayerBullet() && hit.compareTag("Enemy")) {
    const EnemyScript* enemy = hit.getComponent<EnemyScript>();
    if (enemy && !enemy->isDead)
      hit.sendMessageUpwards(msg::ApplyDamageFromPlayerBulletMessageReceiver, static_cast<eng::Component*>(this));
    return;
  }
  if (IsEnemyBullet() && hit.compareTag("Player")) {
    hit.sendMessageUpwards(msg::ApplyDamageMessageReceiver, damage);
    return;
  }
  if (hit.compareTag("Ground")) PlaceImpact();
}

}  // namespace starlane
