#include "enemies/enemy_warden_script.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>

namespace starlane {

void EnemyWardenScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("sweepHeight", &EnemyWardenScript::sweepHeight)
      .add("sweepSeconds", &EnemyWardenScript::sweepSeconds)
      .add("volleyShots", &EnemyWardenScript::volleyShots)
      .add("volleyGap", &EnemyWardenScript::volleyGap)
      .add("hornOffset", &EnemyWardenScript::hornOffset);
}

void EnemyWardenScript::onStart() {
  Super::onStart();
  homeY_ = transform().position().y;
}

void EnemyWardenScript::onUpdate() {
  if (isGamePaused || asleep) return;
  // The wave starts at its middle, heading up, so the warden arrives where it was placed.
  sweepClock_ += eng::Time::deltaTime();
  const float period = sweepSeconds > 0 ? sweepSeconds : 1;
  eng::Vec3 p = transform().position();
  p.y = homeY_ + sweepHeight * std::sin(2 * eng::kPi * sweepClock_ / period);
  newPositionY = p.y;
  transform().setPosition(p);

  if (hp <= 0) return;
  ++shootDelayTimer;
  if (volleyLeft_ > 0) {
    if (++volleyTimer_ >= volleyGap) {
      LaunchProjectile();
      --volleyLeft_;
      volleyTimer_ = 0;
    }
  } else if (shootDelayTimer > shootDelayMax) {
    volleyLeft_ = volleyShots;
    volleyTimer_ = volleyGap;  // the first shot leaves at once
    shootDelayTimer = 0;
  }
}

PlayerWeaponScript* EnemyWardenScript::LaunchProjectile() {
  const eng::Vec3 centre = transform().position();
  const eng::Vec3 origin(centre.x + hornOffset.x, centre.y + (upperHorn_ ? hornOffset.y : -hornOffset.y), centre.z);
  upperHorn_ = !upperHorn_;
  eng::Vec2 aim{-1, 0};
  if (const eng::SceneObject* ship = player.get()) {
    const eng::Vec3 s = ship->transform().position();
    const eng::Vec2 to = eng::Vec2{s.x - origin.x, s.y - origin.y}.normalized();
    if (to.x < 0) aim = to;  // a ship behind the horns is not chased round
  }
  return LaunchShot(origin, aim);
}

}  // namespace starlane
