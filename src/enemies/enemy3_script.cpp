/*
 * Flies an enemy leftwards while its height swings about the one stored in onStart, which the
 * first onUpdate relies on.
 */
#include "enemies/enemy3_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>
#include <numbers>

namespace starlane {

void Enemy3Script::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("yMultiplier", &Enemy3Script::yMultiplier);
}

void Enemy3Script::onStart() {
  basePosY = transform().position().y;
  Super::onStart();
}

void Enemy3Script::onUpdate() {
  if (isGamePaused || asleep || hp <= 0 || isDead) return;
  hasBecameVisible = true;
  eng::Vec3 p = transform().position();
  p.x -= speed * eng::Time::deltaTime();
  // One full swing takes 2 / speed seconds: at speed 0.5 the sine's argument reaches 2 pi after 4
  // s.
  const float wave = yMultiplier * std::sin(eng::Time::time() * speed * std::numbers::pi_v<float>);
  p.y = goUp ? basePosY + wave : basePosY - wave;
  transform().setPosition(p);
}

}  // namespace starlane
