#pragma once
// PlayerStaticWeaponScript: a weapon that stays attached to the ship and
// damages on contact. The side slot launches one copy of its template and
// keeps it on the ship until the slot changes.
//
// It does not move, has no range and stays when it leaves the view. Contacts
// never remove it: a live enemy is hurt once per contact, the ship likewise,
// and ground only shows an impact.

#include "weapons/player_weapon_script.h"

namespace starlane {

class PlayerStaticWeaponScript : public PlayerWeaponScript {
  STARLANE_COMPONENT(PlayerStaticWeaponScript, PlayerWeaponScript)
 public:
  eng::Ref<eng::SceneObject> bulletClone;  // on a template: the copy LaunchFromTemplate made last

  // Destroys the attached copy, then removes this shot.
  void DestroyWeapon() override;
  void onBecameInvisible() override {}
  PlayerWeaponScript* LaunchFromTemplate(eng::Vec3 origin, eng::Vec3 rotation) override;
  void Launch(bool isFromPool) override { LaunchShot(isFromPool, true, true); }
  void onUpdate() override;
  void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace starlane
