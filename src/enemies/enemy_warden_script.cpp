#include "enemies/enemy_warden_script.h"

#include "core/screen_bounds.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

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

void EnemyWardenScript::fitSweep() {
  middleY_ = homeY_;
  reach_ = std::max(0.0f, sweepHeight);
  phase_ = 0;
  const eng::Camera* view = eng::Camera::main();
  if (!view) return;
  // The highest ground below the crescent, or the view's bottom edge.
  float floor = view->viewportToWorldPoint({0.5f, 0, 0}).y;
  for (eng::SceneObject* ground : eng::World::findAllWithTag("Ground"))
    for (const eng::Collider2D* c : ground->getComponents<eng::Collider2D>())
      if (c->bounds().max().y < homeY_) floor = std::max(floor, c->bounds().max().y);
  // Under the HUD's bottom edge once the level's bounds are known, else the view's top.
  float ceiling = view->viewportToWorldPoint({0.5f, 1, 0}).y;
  if (ScreenBounds::topLeftPosition.y > ScreenBounds::bottomRightPosition.y)
    ceiling = std::min(ceiling, ScreenBounds::playAreaTop());
  float below = 0, above = 0;
  if (const eng::SpriteRenderer* sprite = mySpriteRdr.get(); sprite && sprite->hasContent()) {
    const eng::Bounds b = sprite->bounds();
    const float y = transform().position().y;
    below = y - b.min().y;
    above = b.max().y - y;
  }
  const float lowest = floor + below, highest = ceiling - above;
  if (highest < lowest) return;  // no room to keep it whole: fly as placed
  if (highest - lowest < 2 * reach_) {
    reach_ = (highest - lowest) / 2;
    middleY_ = (highest + lowest) / 2;
  } else {
    middleY_ = std::clamp(homeY_, lowest + reach_, highest - reach_);
  }
  // From where it woke, on the rising side of the wave.
  if (reach_ > 0) phase_ = std::asin(std::clamp((homeY_ - middleY_) / reach_, -1.0f, 1.0f));
}

void EnemyWardenScript::onUpdate() {
  if (isGamePaused || asleep) return;
  // Fitted as it wakes: by then the level and the view are all there.
  if (!sweepFitted_) {
    sweepFitted_ = true;
    fitSweep();
  }
  sweepClock_ += eng::Time::deltaTime();
  const float period = sweepSeconds > 0 ? sweepSeconds : 1;
  eng::Vec3 p = transform().position();
  p.y = middleY_ + reach_ * std::sin(phase_ + 2 * eng::kPi * sweepClock_ / period);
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
