#pragma once
// EnemyLancerScript: the lancer of the frozen world. It flies in at `speed`
// to a station `stationDepth` inside the right edge of the view and rides
// there with the view, sliding towards the ship's height at `trackSpeed`.
// Its shots (from the firing behaviour on its object) are aimed at the ship,
// each turned to fly nose first. After `stationTime` seconds on station it
// breaks off and dives out of the view to the left, where it is removed.

#include "enemies/enemy_script.h"

namespace starlane {

class EnemyLancerScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyLancerScript, EnemyScript)
 public:
  static constexpr float kLeaveSpeedFactor = 1.8f;
  static constexpr float kLowest = -0.62f;   // keeps its hull above the ground guns
  static constexpr float kHighest = 0.8f;

  float stationDepth = 0.7f;  // how far inside the right edge it holds
  float trackSpeed = 0.35f;   // world units per second towards the ship's height
  float stationTime = 6;      // seconds on station before it breaks off
  float muzzleX = -0.16f;     // where its shots start, from its centre

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;
  // A shot aimed at the ship, only while on station; the shot, or null.
  PlayerWeaponScript* LaunchProjectile() override;

  bool onStation() const { return onStationSince_ >= 0 && !leaving_; }
  bool leaving() const { return leaving_; }

 private:
  float onStationSince_ = -1;  // game time it reached its station
  bool leaving_ = false;
};

}  // namespace starlane
