/*
 * Moves a ship by the input axes within the camera's view, and tints a sprite while its trigger is
 * touched. The ship works anew on each update, while the tint keeps a count and the colour to go
 * back to between its enter and exit calls.
 */
#include "app/demo/media_demo.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace starlane {

using namespace eng;

void MediaDemoShip::declareFields(FieldList& f) { f.add("speed", &MediaDemoShip::speed); }

void MediaDemoShip::onUpdate() {
  const float h = Input::getAxisRaw("Horizontal");
  const float v = Input::getAxisRaw("Vertical");
  Vec3 p = transform().position() + Vec3{h, v, 0} * (speed * Time::deltaTime());
  // Stay inside what the main camera shows.
  if (Camera* cam = Camera::main()) {
    Vec3 lo = cam->screenToWorldPoint({0, 0, 0});
    Vec3 hi = cam->screenToWorldPoint({static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
    // The margins keep the ship off the very edge. std::clamp needs the low bound no higher than
    // the high one, so the view must be at least 0.4 wide and 0.24 high.
    p.x = std::clamp(p.x, lo.x + 0.2f, hi.x - 0.2f);
    p.y = std::clamp(p.y, lo.y + 0.12f, hi.y - 0.12f);
  }
  transform().setPosition(p);
  // Climbing and diving poses, as the game's ship shows them.
  if (poses_[0].name().empty())
    poses_ = {SpriteRef::named("ship_stand"), SpriteRef::named("ship_up"), SpriteRef::named("ship_down")};
  if (auto* r = getComponent<SpriteRenderer>()) r->sprite = poses_[v > 0 ? 1 : v < 0 ? 2 : 0];
}

void MediaDemoTouchTint::declareFields(FieldList& f) { f.add("touchColor", &MediaDemoTouchTint::touchColor); }

void MediaDemoTouchTint::onTriggerEnter(Collider2D&) {
  auto* r = getComponent<SpriteRenderer>();
  // Only the first touch saves the colour; a second would save touchColor as the one to restore.
  // With two overlapping colliders the count runs 1, 2, 1, 0, and the colour returns at 0.
  if (r && touching_++ == 0) {
    restColor_ = r->color;
    r->color = touchColor;
    if (auto* a = getComponent<AudioSource>()) a->play();
  }
}

void MediaDemoTouchTint::onTriggerExit(Collider2D&) {
  auto* r = getComponent<SpriteRenderer>();
  if (r && touching_ > 0 && --touching_ == 0) r->color = restColor_;
}

void registerMediaDemoComponents(ComponentRegistry& registry) {
  registry.add<MediaDemoShip>();
  registry.add<MediaDemoTouchTint>();
}

}  // namespace starlane
