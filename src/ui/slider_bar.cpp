/*
 * Turns a pointer drag into a value between 0 and maxValue and draws that value. onUpdate decides
 * whether the thumb is held and converts the pointer's world x, SetValueAndNotify clamps and sends
 * the result, and UpdateBar redraws from value alone. SetValue skips the clamp and the message, so
 * code can set the slider without telling the listeners. onCreate must have found the children and
 * the bar's scale before the first redraw.
 */
#include "ui/slider_bar.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace starlane {

namespace {
eng::Color blend(eng::Color a, eng::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void SliderBar::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("maxValue", &SliderBar::maxValue)
      .add("animationName", &SliderBar::animationName)
      .add("startColor", &SliderBar::startColor)
      .add("midColor", &SliderBar::midColor)
      .add("endColor", &SliderBar::endColor)
      .add("messageToSend", &SliderBar::messageToSend)
      .add("isInteractable", &SliderBar::isInteractable)
      .add("cam", &SliderBar::cam);
}

void SliderBar::onCreate() {
  if (!cam) cam = getComponent<eng::Camera>();
  if (!cam) {
    // The loop has no break, so the last camera whose name starts with "GUI" is taken.
    for (eng::Camera* c : eng::Camera::allCameras())
      if (c->object().name().rfind("GUI", 0) == 0) cam = c;
  }
  if (!cam) cam = eng::Camera::main();
  thumb = object().findChild("Thumb");
  if (eng::SceneObject* b = object().findChild("Bar")) bar = b->getComponent<eng::SpriteRenderer>();
  // The bar's full size, kept because UpdateBar overwrites the scale and always works from this
  // one.
  scalingFactor = bar ? bar->transform().localScale().xy() : eng::Vec2{1, 1};
}

float SliderBar::trackWidth() const {
  auto* box = getComponent<eng::BoxCollider2D>();
  return box ? box->size().x * std::fabs(transform().lossyScale().x) : 0;
}

void SliderBar::onUpdate() {
  if (!isInteractable) return;
  const eng::InputState& in = eng::Input::state();
  if (in.pointerHeld()) {
    // Tested on each held frame until the thumb is hit, so a pointer pressed elsewhere and moved
    // onto the thumb also starts a drag.
    if (!isDragged && cam && thumb) {
      const eng::Vec3 p = cam->screenToWorldPoint(eng::Input::mousePosition());
      for (const eng::OverlapHit2D& hit : eng::Physics2D::overlapPoint(p.xy())) {
        eng::Log::info("SliderBar::Update on {} - {} is clicked by mouse ", object().name(),
                       hit.collider->object().name());
        if (&hit.collider->object() == thumb.get()) isDragged = true;
      }
    }
    if (!isDragged || !cam) return;
    const float w = trackWidth();
    if (!(w > 0)) return;
    const float x = cam->screenToWorldPoint(eng::Input::mousePosition()).x;
    // With the left end at x -1, a width of 2 and the pointer at 0.5, a maxValue of 100 gives 75.
    // Beyond either end the clamp takes over.
    SetValueAndNotify(maxValue * (x - transform().position().x) / w);
    return;
  }
  // The click sounds once, on the release of a drag, and not for sliders with "Music" in their
  // name.
  if (isDragged && object().name().find("Music") == std::string::npos)
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
  isDragged = false;
}

void SliderBar::SetValueAndNotify(float v) {
  // The inner max keeps the clamp's bounds in order if maxValue is negative.
  value = std::clamp(v, 0.0f, std::max(maxValue, 0.0f));
  eng::World::sendToAll(messageToSend, value);
  UpdateBar();
}

int SliderBar::GetPercentValue() const {
  return maxValue > 0 ? static_cast<int>(std::lround(value / maxValue * 100)) : 0;
}

void SliderBar::UpdateBar() {
  // Also turns the "no value yet" number into 0 at the first redraw.
  if (value < 0) value = 0;
  if (!(maxValue > 0)) return;
  const float t = std::min(value / maxValue, 1.0f);
  const float half = maxValue / 2;
  if (!animationName.empty()) {
    // The slider's own animation shows the value: full at its start, empty at its end.
    auto* animation = getComponent<eng::LegacyAnimation>();
    if (eng::AnimationState* state = animation ? animation->state(animationName) : nullptr) {
      // Time runs against the value: 75 of 100 in a clip of 2 s samples at 0.5 s. The state is
      // enabled just for the sample.
      state->time = (1 - t) * state->length();
      state->enabled = true;
      animation->sample();
      state->enabled = false;
    }
  } else if (bar) {
    // Both blends give midColor at half, so the colour doesn't jump there. 75 of 100 is midway
    // from midColor to startColor, and 25 is midway from midColor to endColor.
    bar->color = value > half ? blend(midColor, startColor, (value - half) / half)
                              : blend(midColor, endColor, (half - value) / half);
    bar->transform().setLocalScale({scalingFactor.x * t, scalingFactor.y, 1});
  }
  // The thumb follows in the slider's own units; with no width (scale 0) it stays.
  const float scale = transform().lossyScale().x;
  const float w = trackWidth();
  if (thumb && w > 0 && scale != 0 && std::isfinite(scale)) {
    const eng::Vec3 p = thumb->transform().localPosition();
    // Dividing by the signed scale turns world width into local x: a world width of 2 at half
    // value and scale 0.5 gives 2.
    thumb->transform().setLocalPosition({w * t / scale, p.y, p.z});
  }
}

}  // namespace starlane
