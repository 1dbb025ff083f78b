/*
 * Scales and tints a child sprite by the ratio of value to defaultValue. Creation records the
 * sprite and its original scale, and the start step finds the text. SetValue() then stores the
 * number, rewrites the percentage if the number changed, and redraws the bar. SetDefaultValue()
 * only stores, so the bar follows at the next redraw.
 */
#include "items/health_bar.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

#include <cmath>
#include <string>

namespace starlane {

void HealthBar::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("defaultValue", &HealthBar::defaultValue)
      .add("startColor", &HealthBar::startColor)
      .add("midColor", &HealthBar::midColor)
      .add("endColor", &HealthBar::endColor);
}

void HealthBar::onCreate() {
  if (eng::SceneObject* child = object().findChild("Bar")) {
    bar = child->getComponent<eng::SpriteRenderer>();
    scalingFactor = child->transform().localScale();
  } else {
    scalingFactor = {1, 1, 1};
  }
}

void HealthBar::onStart() { textETM = getComponentInChildren<eng::TextMesh>(true); }

int HealthBar::GetPercentValue() const {
  // A bar without a full value shows 0 rather than dividing by it.
  if (defaultValue == 0) return 0;
  return static_cast<int>(std::lround(value / defaultValue * 100));
}

void HealthBar::SetValue(int newValue) {
  const float v = static_cast<float>(newValue);
  if (v != value) {
    value = v;
    if (eng::TextMesh* text = textETM.get()) text->text = std::to_string(GetPercentValue()) + "%";
  }
  // Runs even for an unchanged value, so a new defaultValue reaches the bar.
  UpdateBar();
}

void HealthBar::SetDefaultValue(int newDefaultValue) { defaultValue = static_cast<float>(newDefaultValue); }

void HealthBar::UpdateBar() {
  if (value < 0) value = 0;
  eng::SpriteRenderer* sprite = bar.get();
  if (defaultValue <= 0 || !sprite) return;
  // Each half of the range has its own blend: with a full value of 100, 75 lies halfway between
  // midColor and startColor, and 25 halfway between midColor and endColor.
  const float half = defaultValue / 2;
  const eng::Color color = value > half ? eng::Color::lerp(midColor, startColor, eng::clamp01((value - half) / half))
                                        : eng::Color::lerp(midColor, endColor, eng::clamp01((half - value) / half));
  sprite->material().setColor("_Color", color);
  sprite->transform().setLocalScale({scalingFactor.x * value / defaultValue, 1, 1});
}

}  // namespace starlane
