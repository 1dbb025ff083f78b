/*
 * Moves the enemy along seekDir each frame and shows the sprite for that heading. The counter in
 * seekDelay decides when ChooseHeading compares its height with the ship's and sets the next
 * heading, so the course holds between choices.
 */
#include "enemies/enemy2_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

namespace {
// Allows for rounding in scene values: a squared length under 1e-10 means less than 0.00001 apart.
bool same(eng::Vec2 a, eng::Vec2 b) { return (a - b).sqrLength() < 1e-10f; }
}  // namespace

void Enemy2Script::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("goForwardSprite", &Enemy2Script::goForwardSprite)
      .add("goUpSprite", &Enemy2Script::goUpSprite)
      .add("goDownSprite", &Enemy2Script::goDownSprite)
      .add("seekDelay", &Enemy2Script::seekDelay)
      .add("seekDelayMax", &Enemy2Script::seekDelayMax)
      .add("seekDir", &Enemy2Script::seekDir)
      .add("giveUpgrade", &Enemy2Script::giveUpgrade)
      .add("upgradeHolderColor", &Enemy2Script::upgradeHolderColor);
}

void Enemy2Script::onStart() {
  if (giveUpgrade)
    if (eng::SpriteRenderer* sprite = mySpriteRdr.get()) sprite->color = upgradeHolderColor;
  Super::onStart();
}

void Enemy2Script::onUpdate() {
  if (isGamePaused || asleep || hp <= 0) return;
  const float step = speed * eng::Time::deltaTime();
  eng::Vec3 p = transform().position();
  // No heading counts as straight ahead; one that fits none of the branches gives no movement
  // until ChooseHeading replaces it.
  if (same(seekDir, {-1, 0}) || same(seekDir, {0, 0})) {
    p.x -= step;
    ShowSprite(goForwardSprite);
  } else if (same(seekDir, {-1, 1})) {
    p.x -= kDiagonalFactor * step;
    p.y += kDiagonalFactor * step;
    ShowSprite(goUpSprite);
  } else if (same(seekDir, {-1, -1})) {
    p.x -= kDiagonalFactor * step;
    p.y -= kDiagonalFactor * step;
    ShowSprite(goDownSprite);
  }
  transform().setPosition(p);

  // Counts frames, not seconds: at 60 frames per second, 21 frames make 0.35 s between choices.
  if (seekDelay < seekDelayMax) {
    seekDelay += kSeekStep;
    return;
  }
  seekDelay = 0;
  ChooseHeading();
}

void Enemy2Script::ChooseHeading() {
  const eng::SceneObject* ship = player.get();
  const eng::SpriteRenderer* sprite = mySpriteRdr.get();
  const eng::Vec3 p = transform().position();
  if (!ship || (sprite && !sprite->isVisible()) || p.x < ship->transform().position().x) {
    seekDir = {-1, 0};
    return;
  }
  const float shipY = ship->transform().position().y;
  // With the ship at height 1, an enemy below 0.97 turns up, one above 1.03 turns down, and one
  // between flies level.
  if (p.y < shipY - kLevelTolerance)
    seekDir = {-1, 1};
  else if (p.y > shipY + kLevelTolerance)
    seekDir = {-1, -1};
  else
    seekDir = {-1, 0};
}

void Enemy2Script::ShowSprite(const eng::SpriteRef& sprite) {
  eng::SpriteRenderer* r = mySpriteRdr.get();
  // An unset sprite leaves the present pose, and the renderer is written only when the pose
  // changes.
  if (r && sprite && !(r->sprite == sprite)) r->sprite = sprite;
}

}  // namespace starlane
