/*
 * Runs a shooter on two frame counters: when the action counter is due, onUpdate re-aims, and only
 * straight after that may it fire. The sprite on show doubles as the aim state: Aim picks one of
 * three barrel sprites, and LaunchProjectile compares against them to choose direction, muzzle and
 * firing sprite.
 */
#include "enemies/enemy4_script.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

void Enemy4Script::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("actionDelayMax", &Enemy4Script::actionDelayMax)
      .add("shootDelayMax", &Enemy4Script::shootDelayMax)
      .add("spriteHorizontal", &Enemy4Script::spriteHorizontal)
      .add("spriteHorizontalFire", &Enemy4Script::spriteHorizontalFire)
      .add("spriteDiagonal", &Enemy4Script::spriteDiagonal)
      .add("spriteDiagonalFire", &Enemy4Script::spriteDiagonalFire)
      .add("spriteVertical", &Enemy4Script::spriteVertical)
      .add("spriteVerticalFire", &Enemy4Script::spriteVerticalFire);
}

void Enemy4Script::onUpdate() {
  if (isGamePaused || asleep) return;
  ++actionDelayTimer;
  ++shootDelayTimer;
  if (actionDelayTimer < actionDelayMax || isFiring) return;
  Aim();
  actionDelayTimer = 0;
  // Tested only on re-aim frames, so the defaults 10 and 100 give a shot every 110 frames: at
  // frame 100 the counter is not yet above 100.
  if (shootDelayTimer > shootDelayMax && hp > 0) LaunchProjectile();
}

void Enemy4Script::Aim() {
  eng::SpriteRenderer* sprite = mySpriteRdr.get();
  const eng::SceneObject* ship = player.get();
  // With no ship the old sprite stays, a firing pose included, and such a pose lets no further
  // shot out.
  if (!sprite || !ship) return;
  playerTrRelative = transform().inverseTransformPoint(ship->transform().position());
  const float rx = playerTrRelative.x, ry = playerTrRelative.y;
  if (rx > -kOverheadHalfWidth && rx < kOverheadHalfWidth) {
    sprite->sprite = spriteVertical;
    return;
  }
  sprite->sprite = ry < kDiagonalAbove ? spriteHorizontal : spriteDiagonal;
  eng::Transform& t = sprite->transform();
  eng::Vec3 scale = t.localScale();
  // The overhead band has returned already, so this amounts to a sign test: rx -0.5 gives 1, rx
  // 0.5 gives -1.
  scale.x = rx < kOverheadHalfWidth ? 1.0f : -1.0f;  // the art aims left
  t.setLocalScale(scale);
}

PlayerWeaponScript* Enemy4Script::LaunchProjectile() {
  isFiring = true;
  PlayerWeaponScript* shot = nullptr;
  eng::SpriteRenderer* sprite = mySpriteRdr.get();
  if (shootDelayTimer > shootDelayMax && sprite) {
    const float s = sprite->transform().localScale().x;
    const eng::Vec3 right = transform().right(), up = transform().up();
    eng::Vec3 direction, muzzle;
    eng::SpriteRef fire;
    if (sprite->sprite == spriteVertical) {
      direction = up;
      muzzle = {0, 0.2f, 0};
      fire = spriteVerticalFire;
    } else if (sprite->sprite == spriteHorizontal) {
      // With s at 1 the barrel points against the right axis; at -1 both direction and muzzle
      // offset flip.
      direction = right * -s;
      muzzle = {-0.1f * s, 0.11f, 0};
      fire = spriteHorizontalFire;
    } else if (sprite->sprite == spriteDiagonal) {
      direction = right * -s + up;
      muzzle = {-0.07f * s, 0.17f, 0};
      fire = spriteDiagonalFire;
    }
    // A firing pose (a shot already left since the last re-aim) fires nothing.
    if (fire) {
      shot = LaunchShot(transform().transformPoint(muzzle), direction.xy());
      sprite->sprite = fire;
    }
  }
  shootDelayTimer = 0;
  isFiring = false;
  return shot;
}

}  // namespace starlane
