#pragma once
// Enemy5Script: the walker. Woken (WakeUp, which its activation at the
// detector calls too), it falls under gravity and walks along the ground; off the ground it stops walking. Now
// and then, with the ship ahead of it and above, it halts and plays its firing
// animation, which fires through LaunchProjectile and sets it walking again.
// It fires once. Turned upside down it walks on a ceiling.
//
// Its action timer counts frames.

#include "enemies/enemy_script.h"

namespace starlane {

class Enemy5Script : public EnemyScript {
  STARLANE_COMPONENT(Enemy5Script, EnemyScript)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kRayBackOffset = 0.12f;  // the ground ray starts behind the walker's middle
  static constexpr float kGroundReach = 0.16f;    // ground this far below counts as under its feet
  static constexpr int kAimChanceOutOfFour = 1;   // actions that aim; the rest just restart the timer
  // Where the ship must be, in the walker's space, for it to fire.
  static constexpr float kAimMinX = 0.32f, kAimMaxX = 1.0f, kAimMinY = 0.32f;
  static constexpr float kAimMinSqrDistance = 0.2f, kAimMaxSqrDistance = 1.5f;
  static constexpr float kMuzzleX = 0.06f, kMuzzleY = 0.16f;

  bool randomFire = true;
  float actionDelayMax = 20;  // frames
  float actionDelayTimer = 0;
  bool onAir = false;
  bool canFire = true;

  static void declareFields(eng::FieldList& f);

  void WakeUp();
  void Activate() override;
  void onStart() override;
  void onUpdate() override;
  void onPhysicsStep() override;
  PlayerWeaponScript* LaunchProjectile() override;

 private:
  void SetPhysicsMoves(bool moves);
};

}  // namespace starlane
