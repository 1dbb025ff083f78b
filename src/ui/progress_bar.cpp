/*
 * Maps a value within a range to the x scale of the fill, as a share of the scale it had at
 * creation: a fill made at scale 2 stands at 0.5 when a quarter full.
 */
#include "ui/progress_bar.h"

#include "engine/core/scene_object.h"

#include <algorithm>

namespace starlane {

void ProgressBar::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("fill", &ProgressBar::fill)
      .add("minValue", &ProgressBar::minValue)
      .add("maxValue", &ProgressBar::maxValue);
}

void ProgressBar::onCreate() {
  // Read before apply changes it, or the full width would be lost.
  if (fill) fillScaleX_ = fill->transform().localScale().x;
  value_ = minValue;
  apply();
}

void ProgressBar::SetRange(float min, float max) {
  minValue = min;
  maxValue = std::max(min, max);
  SetValue(value_);
}

void ProgressBar::SetValue(float v) {
  value_ = std::clamp(v, minValue, maxValue);
  apply();
}

float ProgressBar::fraction() const {
  // An empty range gives 0 instead of dividing by zero.
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
}

void ProgressBar::apply() {
  if (!fill) return;
  const float f = fraction();
  eng::Vec3 s = fill->transform().localScale();
  s.x = fillScaleX_ * f;
  fill->transform().setLocalScale(s);
}

}  // namespace starlane
