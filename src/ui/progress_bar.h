#pragma once
// ProgressBar: a bar that fills from its left edge, for the loading screens.
//
// The value runs from minValue to maxValue (the loading screens use 0..100
// and add 10, so a bar that has just begun already shows a sliver). The fill
// object's sprite has its pivot at its left edge, so stretching it in x grows
// it from the bar's left end.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class SceneObject;
}

namespace starlane {

class ProgressBar : public eng::Component {
  STARLANE_COMPONENT(ProgressBar, eng::Component)
 public:
  eng::Ref<eng::SceneObject> fill;
  float minValue = 0;
  float maxValue = 1;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;

  void SetRange(float min, float max);
  // Clamped to the range.
  void SetValue(float v);
  float value() const { return value_; }
  float fraction() const;

 private:
  void apply();
  float value_ = 0;
  float fillScaleX_ = 1;
};

}  // namespace starlane
