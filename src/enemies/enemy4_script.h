#pragma once
// Enemy4Script: the ground turret. It does not move. Every actionDelayMax
// frames it turns its barrel towards the ship — straight up when the ship is
// overhead, else level or diagonal, mirrored to whichever side the ship is
// on — and once its shot timer has run past shootDelayMax it fires along the
// barrel from the muzzle and shows the firing pose until the next re-aim.
//
// Its timers count frames. The sprite sits on a child object so that the
// mirroring does not turn the turret's own axes.

#include "enemies/enemy_script.h"
#include "engine/render/sprite.h"

namespace starlane {

class Enemy4Script : public EnemyScript {
  STARLANE_COMPONENT(Enemy4Script, EnemyScript)
 public:
  // Ship offsets, in the turret's space, that decide the barrel.
  static constexpr float kOverheadHalfWidth = 0.2f;
  static constexpr float kDiagonalAbove = 0.2f;

  float actionDelayMax = 10;  // frames between re-aims
  float actionDelayTimer = 0;
  float shootDelayMax = 100;  // frames before a shot may leave
  float shootDelayTimer = 0;
  eng::SpriteRef spriteHorizontal;
  eng::SpriteRef spriteHorizontalFire;
  eng::SpriteRef spriteDiagonal;
  eng::SpriteRef spriteDiagonalFire;
  eng::SpriteRef spriteVertical;
  eng::SpriteRef spriteVerticalFire;

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;
  // Fires along the barrel when the shot timer allows and the barrel is aimed
  // (not already in a firing pose); restarts the shot timer either way.
  PlayerWeaponScript* LaunchProjectile() override;

 private:
  void Aim();
};

}  // namespace starlane
