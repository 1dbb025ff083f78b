/*
 * Layers extra attacks over the base boss's update, chosen by the share of health left. followY_
 * copies the base's target height until the last stage, then takes over and writes it instead.
 */
#include "enemies/enemy_citadel_script.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "weapons/player_weapon_script.h"

#include <algorithm>
#include <cmath>

namespace starlane {

void EnemyCitadelScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("spiralBulletTemplate", &EnemyCitadelScript::spiralBulletTemplate)
      .add("spiralArms", &EnemyCitadelScript::spiralArms)
      .add("spiralDelay", &EnemyCitadelScript::spiralDelay)
      .add("spiralTurn", &EnemyCitadelScript::spiralTurn)
      .add("spokeRadius", &EnemyCitadelScript::spokeRadius)
      .add("followSpeed", &EnemyCitadelScript::followSpeed);
}

int EnemyCitadelScript::stage() const {
  // Keeps the division below from a zero divisor.
  if (originalHP <= 0) return 1;
  const float left = hp / originalHP;
  // Of 60 health, 41 left is stage 1, 30 is stage 2 and 15 is stage 3.
  return left > 2.0f / 3 ? 1 : left > 1.0f / 3 ? 2 : 3;
}

void EnemyCitadelScript::onUpdate() {
  if (isGamePaused || asleep) return;
  // Has to come first: it may set targetPosY from the table, which the last stage then overwrites.
  Super::onUpdate();  // the glide, the four heights, the fan
  const int now = stage();
  if (now < 3) {
    // Kept in step so that the following starts from the current target, without a jump.
    followY_ = targetPosY;
  } else if (const eng::SceneObject* ship = player.get()) {
    // Its own target creeps after the ship's height in place of the four heights,
    // so a pilot who keeps moving slips its fan.
    const float want = std::clamp(ship->transform().position().y, -kHeightLimit, kHeightLimit);
    const float step = followSpeed * eng::Time::deltaTime();
    followY_ += std::clamp(want - followY_, -step, step);
    targetPosY = followY_;
  }
  if (now < 2 || hp <= 0) return;
  if (++spiralTimer_ <= spiralDelay) return;
  spiralTimer_ = 0;
  LaunchSpiral(1);
  if (now == 3) LaunchSpiral(-1);
  // Wraps a full turn: 355 plus 11 becomes 6.
  spiralAngle_ = std::fmod(spiralAngle_ + spiralTurn, 360.0f);
}

int EnemyCitadelScript::LaunchSpiral(float sign) {
  return LaunchRing(spiralBulletTemplate.get(), transform().position(), spiralArms, sign * spiralAngle_, spokeRadius);
}

}  // namespace starlane
