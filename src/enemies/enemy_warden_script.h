#pragma once
// EnemyWardenScript: the boss of world 3, a crescent that guards the ember
// fields. Where the gunship steps between four heights and fires one fan, the
// warden sweeps up and down on a slow wave and fires volleys aimed at the
// ship, one shot from each horn in turn, so standing still never works. The
// gunship's hit rule and death chain are kept: one health per hit, volleys
// come faster as it weakens, and the chain of explosions ends the level.
//
// Its timers count frames, like every boss's; the sweep follows game time.
//
// The sweep keeps the whole crescent between the ground and the top of the
// view: where the room is short of the full sweep it is squeezed, and where
// its wake height sits too near one end it is moved off that end. It still
// sets off from the height it woke at, heading up.

#include "enemies/enemy_boss_script.h"

namespace starlane {

class EnemyWardenScript : public EnemyBossScript {
  STARLANE_COMPONENT(EnemyWardenScript, EnemyBossScript)
 public:
  float sweepHeight = 0.55f;  // above and below the height it woke at
  float sweepSeconds = 6;     // one full sweep, up and back down
  int volleyShots = 3;        // aimed shots per volley; shootDelayMax frames between volleys
  float volleyGap = 10;       // frames between the shots of a volley
  eng::Vec2 hornOffset{-0.5f, 0.41f};  // the upper horn's tip from the centre; the lower one mirrors it

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
  // One aimed shot from the horn whose turn it is; the shot, or null.
  PlayerWeaponScript* LaunchProjectile() override;

  int volleyLeft() const { return volleyLeft_; }
  // The middle and the half height of the sweep it flies.
  float sweepMiddle() const { return middleY_; }
  float sweepReach() const { return reach_; }

 private:
  // Fits the sweep into the room between the ground and the HUD.
  void fitSweep();
  float homeY_ = 0;
  float middleY_ = 0;
  float reach_ = 0;
  float phase_ = 0;  // radians: where on its wave the sweep starts
  bool sweepFitted_ = false;
  float sweepClock_ = 0;
  int volleyLeft_ = 0;
  float volleyTimer_ = 0;
  bool upperHorn_ = true;
};

}  // namespace starlane
