/*
 * Late in each frame this places one control's picture from the JoystickCustom it reads, which it
 * never changes. The finger point and the rest point both end up as screen pixels, so one camera
 * conversion serves both, and the knob, the pressed child and the alpha then follow the same held
 * flag.
 */
#include "ui/on_screen_control_view.h"

#include "engine/controls/touch_zone.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "player/joystick_custom.h"

namespace starlane {

void OnScreenControlView::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("control", &OnScreenControlView::control)
      .add("restViewport", &OnScreenControlView::restViewport)
      .add("floating", &OnScreenControlView::floating)
      .add("knobTravel", &OnScreenControlView::knobTravel)
      .add("idleAlpha", &OnScreenControlView::idleAlpha)
      .add("heldAlpha", &OnScreenControlView::heldAlpha);
}

void OnScreenControlView::onCreate() {
  if (!control) control = getComponent<JoystickCustom>();
  knob_ = object().findChild("Knob");
  pressed_ = object().findChild("Pressed");
}

void OnScreenControlView::setAlpha(float alpha) {
  // The child sprites are visited only when the alpha changes. shownAlpha_ starts at -1, so the
  // first call with 0.45 gets through.
  if (alpha == shownAlpha_) return;
  shownAlpha_ = alpha;
  for (eng::SpriteRenderer* s : object().getComponentsInChildren<eng::SpriteRenderer>(true)) s->color.a = alpha;
}

void OnScreenControlView::onLateUpdate() {
  const JoystickCustom* c = control.get();
  const eng::Camera* cam = eng::canvasCamera(nullptr);
  if (!c || !cam) return;
  const bool held = c->lastFingerId != -1;
  const eng::Rect view = cam->pixelRect();
  // With a view starting at x 100 and 800 wide, a restViewport.x of 0.25 gives pixel 300.
  const eng::Vec2 at = floating && held ? c->fingerDownPos
                                        : eng::Vec2{view.x + restViewport.x * view.w, view.y + restViewport.y * view.h};
  const eng::Vec3 world = cam->screenToWorldPoint({at.x, at.y, 0});
  // Only x and y come from the camera; the object keeps its own z.
  const eng::Vec3 p = transform().position();
  transform().setPosition({world.x, world.y, p.z});
  if (eng::SceneObject* k = knob_.get()) {
    const eng::Vec2 d = held ? c->position * knobTravel : eng::Vec2{};
    k->transform().setLocalPosition({d.x, d.y, k->transform().localPosition().z});
  }
  if (eng::SceneObject* pressed = pressed_.get()) pressed->setActive(held);
  setAlpha(held ? heldAlpha : idleAlpha);
}

}  // namespace starlane
