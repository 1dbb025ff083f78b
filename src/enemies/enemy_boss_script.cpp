/*
 * Runs a boss fight: onUpdate glides towards a target height, then changes that height and shoots
 * on two frame counters. ApplyDamage counts hits, shortens the limits of both counters as health
 * drops, and hands over to Explode, a routine that spreads the death over many frames.
 * onLateUpdate places the health bar after the frame's glide.
 */
#include "enemies/enemy_boss_script.h"

#include "core/screen_bounds.h"
#include "engine/core/accessibility.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace starlane {

void EnemyBossScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("actionDelayMax", &EnemyBossScript::actionDelayMax)
      .add("shootDelayMax", &EnemyBossScript::shootDelayMax)
      .add("posState", &EnemyBossScript::posState)
      .add("smoothTime", &EnemyBossScript::smoothTime)
      .add("deathExplosionLength", &EnemyBossScript::deathExplosionLength);
}

void EnemyBossScript::onStart() {
  targetPosY = 0;
  Super::onStart();
}

void EnemyBossScript::onUpdate() {
  if (isGamePaused || asleep) return;
  // A critically damped glide towards the target height, from rest each frame.
  smoothTime = 0.1f;
  yVelocity = 0;
  const float x = 2 / smoothTime * eng::Time::deltaTime();
  eng::Vec3 p = transform().position();
  // The fraction approximates an exponential decay. At a frame time of 0.02 s, x is 0.4 and about
  // 0.94 of the gap remains, so each frame closes some 6 percent without overshooting.
  newPositionY = targetPosY + (p.y - targetPosY) * (1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  p.y = newPositionY;
  transform().setPosition(p);

  ++actionDelayTimer;
  ++shootDelayTimer;
  if (actionDelayTimer > actionDelayMax) {
    // States run 1 to 4 while the table starts at 0, hence the minus one: going from 1 to 2 picks
    // 0.6, and 4 wraps to 1.
    posState = posState >= 4 ? 1 : posState + 1;
    targetPosY = kHeights[posState - 1];
    actionDelayTimer = 0;
  }
  if (shootDelayTimer > shootDelayMax && hp > 0) {
    LaunchProjectile();
    shootDelayTimer = 0;
  }
}

void EnemyBossScript::onLateUpdate() {
  KeepHealthBarInSight();
  Super::onLateUpdate();
}

void EnemyBossScript::KeepHealthBarInSight() {
  eng::SceneObject* bar = healthBar.get();
  if (!bar) return;
  // Captured once, before this method first moves the bar; a later reading could store a shifted
  // place as the resting one.
  if (!barRestKnown_) {
    barRestKnown_ = true;
    barRest_ = bar->transform().localPosition();
  }
  // Back to rest before measuring, so a shift from an earlier frame does not stick once the hull
  // has moved away from the edge.
  bar->transform().setLocalPosition(barRest_);
  const eng::Renderer* frame = bar->getComponent<eng::Renderer>();
  const float half = frame && frame->hasContent() ? frame->bounds().extents.y : 0;
  constexpr float kGap = 0.02f;  // clear of the HUD's edge line
  const float highest = ScreenBounds::playAreaTop() - half - kGap;
  const float lowest = ScreenBounds::bottomRightPosition.y + half + kGap;
  // std::clamp needs its lower bound not to exceed the upper one.
  if (highest <= lowest) return;  // no view measured yet, or none to fit in
  eng::Vec3 p = bar->transform().position();
  const float y = std::clamp(p.y, lowest, highest);
  if (y == p.y) return;
  p.y = y;
  bar->transform().setPosition(p);
}

eng::Routine EnemyBossScript::ApplyDamage(float /*damage*/, eng::Ref<PlayerWeaponScript> weapon) {
  if (asleep || isDead || exploding_) co_return;
  hp -= 1;
  if (hp > 0) {
    HandleHit(weapon.get());
    // Order matters: at 19 health both limits become 60, and at 9 this line sets 60 again before
    // the next one lowers them to 35.
    if (hp < kAngryHp) shootDelayMax = actionDelayMax = kAngryDelay;
    if (hp < kFuriousHp) shootDelayMax = actionDelayMax = kFuriousDelay;
    co_return;
  }
  exploding_ = true;
  startRoutine(Explode());
}

eng::Routine EnemyBossScript::Explode() {
  DisableCollider();
  co_await eng::nextFrame();
  // Stops onUpdate, so the hull no longer glides while the explosions go off around it.
  asleep = true;
  for (int k = 0; k < deathExplosionLength; ++k) {
    const eng::Vec3 offset(eng::Random::range(-kExplosionSpread, kExplosionSpread),
                           eng::Random::range(-kExplosionSpread, kExplosionSpread), 0);
    SpawnExplosion(transform().position() + offset);
    PlaySound(deathSound);
    co_await eng::waitSeconds(eng::Accessibility::flashInterval(kExplosionSeconds));
  }
  // All of its art goes, a part that turns on its own too; the bar shows it empty.
  const eng::SceneObject* bar = healthBar.get();
  for (eng::SpriteRenderer* sprite : object().getComponentsInChildren<eng::SpriteRenderer>())
    if (!bar || (&sprite->object() != bar && !sprite->object().isChildOf(bar))) sprite->color.a = 0;
  startRoutine(HandleCoinsAndDeath());
}

}  // namespace starlane
