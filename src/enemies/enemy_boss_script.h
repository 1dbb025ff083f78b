#pragma once
// EnemyBossScript: the boss at a level's end. It holds its x and glides
// between four heights in turn (0, 0.6, 0, -0.6), firing on its own timer;
// below 20 and again below 10 health it moves and fires faster. Every hit
// costs it one health whatever the shot, at once. The hit that empties it
// sets off a chain of explosions, and then the death sequence, whose message
// ends the level.
//
// Its timers count frames.
//
// Its health bar rides above the hull, but never leaves the room below the
// HUD: at the top of a climb it slides down over the hull instead. Every boss
// kind derives from this one and keeps that.

#include "enemies/enemy_script.h"

namespace starlane {

class EnemyBossScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyBossScript, EnemyScript)
 public:
  static constexpr float kHeights[4] = {0, 0.6f, 0, -0.6f};  // by posState 1..4
  static constexpr float kAngryHp = 20, kAngryDelay = 60;
  static constexpr float kFuriousHp = 10, kFuriousDelay = 35;
  static constexpr float kExplosionSpread = 0.08f;
  static constexpr float kExplosionSeconds = 0.1f;

  float actionDelayMax = 100;  // frames between height changes
  float actionDelayTimer = 0;
  float shootDelayMax = 100;  // frames between shots
  float shootDelayTimer = 0;
  int posState = 1;
  float targetPosY = 0;
  float smoothTime = 0.1f;
  float yVelocity = 0;
  float newPositionY = 0;
  int deathExplosionLength = 5;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
  // After every move of the frame, the bar's own: in sight whatever the height.
  void onLateUpdate() override;
  eng::Routine ApplyDamage(float damage, eng::Ref<PlayerWeaponScript> weapon) override;

  // Puts the health bar at its place over the hull, moved down or up as far
  // as it takes to be whole inside the view and below the HUD.
  void KeepHealthBarInSight();

 private:
  eng::Routine Explode();
  bool barRestKnown_ = false;
  eng::Vec3 barRest_;  // the bar's local position as the template puts it
  // Set by the hit that empties it: later hits (a blast hits on every
  // physics step) must not start a second chain.
  bool exploding_ = false;
};

// Enemy6Script: the second world's boss, the same fight as EnemyBossScript.
class Enemy6Script : public EnemyBossScript {
  STARLANE_COMPONENT(Enemy6Script, EnemyBossScript)
};

}  // namespace starlane
