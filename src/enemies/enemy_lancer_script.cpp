/*
 * Moves an enemy through flying in, holding station and leaving, told apart by leaving_ and by
 * onStationSince_, which is negative until arrival and then holds the arrival time. The station is
 * worked out from the camera each frame. LaunchProjectile sends an aimed bolt, but only on
 * station.
 */
#include "enemies/enemy_lancer_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "weapons/player_weapon_script.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace starlane {

void EnemyLancerScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("stationDepth", &EnemyLancerScript::stationDepth)
      .add("trackSpeed", &EnemyLancerScript::trackSpeed)
      .add("stationTime", &EnemyLancerScript::stationTime)
      .add("muzzleX", &EnemyLancerScript::muzzleX);
}

void EnemyLancerScript::onUpdate() {
  if (isGamePaused || asleep || hp <= 0 || isDead) return;
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  const float dt = eng::Time::deltaTime();
  eng::Vec3 p = transform().position();
  const float station = cam->viewportToWorldPoint({1, 0.5f, 0}).x - stationDepth;
  if (leaving_) {
    p.x -= speed * kLeaveSpeedFactor * dt;
  } else if (onStationSince_ < 0) {
    p.x -= speed * dt;
    // An overshoot may remain for this frame; the next one sets x to the station exactly.
    if (p.x <= station) onStationSince_ = eng::Time::time();
  } else {
    p.x = station;  // rides with the view, held scroll or not
    if (eng::SceneObject* ship = player.get()) {
      const float step = trackSpeed * dt;
      p.y += std::clamp(ship->transform().position().y - p.y, -step, step);
    }
    // Clamped after tracking, so a ship outside the range cannot draw it out.
    p.y = std::clamp(p.y, kLowest, kHighest);
    if (eng::Time::time() - onStationSince_ >= stationTime) leaving_ = true;
  }
  transform().setPosition(p);
}

PlayerWeaponScript* EnemyLancerScript::LaunchProjectile() {
  eng::SceneObject* ship = player.get();
  PlayerWeaponScript* tpl = enemyBulletTemplate.get();
  if (!onStation() || !ship || !tpl || !object().activeInHierarchy()) return nullptr;
  const eng::Vec3 from = transform().position() + eng::Vec3(muzzleX, 0, 0);
  const eng::Vec3 to = ship->transform().position();
  eng::Vec2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Too short a distance cannot be divided by, so the shot goes straight left.
  d = length > 1e-4f ? eng::Vec2{d.x / length, d.y / length} : eng::Vec2{-1, 0};
  // The bolt's art flies left; turn it from there to the aim.
  const float degrees = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float> - 180;
  // An aim of (-1, 0) gives 180 - 180 = 0 degrees, and (0, 1) gives 90 - 180 = -90.
  PlayerWeaponScript* shot = tpl->LaunchFromTemplate(from, {0, 0, degrees});
  if (shot) shot->direction = d;
  enemyWeaponScript = shot;
  return shot;
}

}  // namespace starlane
