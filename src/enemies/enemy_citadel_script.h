#pragma once
// EnemyCitadelScript: the boss of world 4 and the last of the game, a
// pinwheel fortress that fights in three stages by the armour it has left.
// Above two thirds it is the gunship: four heights and a fan on its timer.
// Below two thirds its spokes also throw a turning spiral of small shots.
// Below a third it leaves the four heights to follow the ship's height, and a
// second spiral turns the other way. The gunship's hit rule (one health per
// hit, faster below 20 and 10) and its death chain are kept.
//
// Its timers count frames, like every boss's.

#include "enemies/enemy_boss_script.h"

namespace starlane {

class EnemyCitadelScript : public EnemyBossScript {
  STARLANE_COMPONENT(EnemyCitadelScript, EnemyBossScript)
 public:
  static constexpr float kHeightLimit = 0.6f;  // it follows the ship no further than the gunship's heights

  eng::Ref<PlayerWeaponScript> spiralBulletTemplate;  // a shot tagged "EnemyBullet"
  int spiralArms = 6;          // shots per spiral step, evenly round
  float spiralDelay = 26;      // frames between spiral steps
  float spiralTurn = 11;       // degrees the spiral turns per step
  float spokeRadius = 0.45f;   // the shots leave from the spoke tips
  float followSpeed = 0.35f;   // units a second, in the last stage

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;

  // 1, 2 or 3 by the share of its armour left.
  int stage() const;
  // One step of the spiral turning `sign` (+1 or -1) way; the shots launched.
  int LaunchSpiral(float sign);

 private:
  float spiralTimer_ = 0;
  float spiralAngle_ = 0;  // degrees
  float followY_ = 0;      // the height it creeps towards in the last stage
};

}  // namespace starlane
