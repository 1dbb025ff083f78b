/*
 * Sets the enemy's position from a bob clock and launches rings from a separate pulse timer. Both
 * stand still while it is paused, asleep or dying, so the movement resumes without a jump.
 */
#include "enemies/enemy_pulsar_script.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>

namespace starlane {

void EnemyPulsarScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("pulseSeconds", &EnemyPulsarScript::pulseSeconds)
      .add("pulseShots", &EnemyPulsarScript::pulseShots)
      .add("bobHeight", &EnemyPulsarScript::bobHeight)
      .add("bobSeconds", &EnemyPulsarScript::bobSeconds);
}

void EnemyPulsarScript::onUpdate() {
  if (isGamePaused || asleep || hp <= 0 || isDead) return;
  const float dt = eng::Time::deltaTime();
  // A clock still at zero marks the first awake frame, whose height becomes the middle of the bob.
  if (clock_ == 0) baseY_ = transform().position().y;
  clock_ += dt;
  eng::Vec3 p = transform().position();
  p.x -= speed * dt;
  p.y = baseY_ + bobHeight * std::sin(2 * eng::kPi * clock_ / (bobSeconds > 0 ? bobSeconds : 1));
  transform().setPosition(p);

  pulseTimer_ += dt;
  if (pulseTimer_ < pulseSeconds || pulseShots <= 0) return;
  pulseTimer_ = 0;
  // With 8 shots the gap is 45 degrees, so the rings start in turn at 0 and 22.5 degrees.
  const float gap = 360.0f / static_cast<float>(pulseShots);
  LaunchRing(enemyBulletTemplate.get(), p, pulseShots, (pulses_ % 2) * gap / 2, 0.12f);
  ++pulses_;
}

}  // namespace starlane
