/*
 * Takes an enemy through approach, aim and dash, in that order and without a way back. heading_
 * joins the last two: Aim rewrites it until its timer runs out, and the dash then follows the last
 * value unchanged.
 */
#include "enemies/enemy_javelin_script.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

#include <cmath>

namespace starlane {

void EnemyJavelinScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("aimSeconds", &EnemyJavelinScript::aimSeconds)
      .add("dashSpeed", &EnemyJavelinScript::dashSpeed)
      .add("aimColor", &EnemyJavelinScript::aimColor);
}

void EnemyJavelinScript::onUpdate() {
  if (isGamePaused || asleep || hp <= 0 || isDead) return;
  const float dt = eng::Time::deltaTime();
  // The approach is handed this same starting point each frame, so it must not be taken again once
  // the enemy has moved.
  if (!hasActivationPosition) {
    activationPosition = transform().position();
    hasActivationPosition = true;
  }
  switch (phase_) {
    case Phase::Approach:
      StepApproach(activationPosition, dt, false);
      if (targetXPosReached) phase_ = Phase::Aim;
      break;
    case Phase::Aim:
      Aim(dt);
      break;
    case Phase::Dash: {
      eng::Vec3 p = transform().position();
      p.x += heading_.x * dashSpeed * dt;
      p.y += heading_.y * dashSpeed * dt;
      transform().setPosition(p);
      break;
    }
  }
}

void EnemyJavelinScript::Aim(float dt) {
  if (const eng::SceneObject* ship = player.get()) {
    const eng::Vec3 s = ship->transform().position(), p = transform().position();
    const eng::Vec2 to = eng::Vec2{s.x - p.x, s.y - p.y}.normalized();
    // A ship 3 to the left and 4 up gives (-0.6, 0.8); otherwise the previous heading stays, at
    // first straight left.
    if (to.x < 0) heading_ = to;  // a ship that slipped behind it is not chased round
  }
  // The art faces left: turn it from (-1, 0) to the heading.
  transform().setEulerAngles({0, 0, std::atan2(-heading_.y, -heading_.x) * eng::kRad2Deg});
  eng::SpriteRenderer* sprite = mySpriteRdr.get();
  aimTimer_ += dt;
  if (aimTimer_ < aimSeconds) {
    if (sprite) sprite->color = aimColor;
    return;
  }
  if (sprite) sprite->color = originalColor;
  // The dash's first movement comes with the next update, as this one has already taken the aim
  // case.
  phase_ = Phase::Dash;
}

}  // namespace starlane
