#pragma once
// HealthBar: a horizontal bar that shrinks and changes colour with a value,
// full green at defaultValue, yellow at half, red at empty. The bar is the
// sprite of the child "Bar"; a text among the children, when there is one,
// shows the value as a percentage.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace starlane {

class HealthBar : public eng::Component {
  STARLANE_COMPONENT(HealthBar, eng::Component)
 public:
  // Never a real value, so the first SetValue always takes.
  static constexpr float kUnsetValue = -999989888.0f;

  float defaultValue = 100;  // the full value
  float value = kUnsetValue;
  eng::Ref<eng::SpriteRenderer> bar;
  eng::Vec3 scalingFactor{1, 1, 1};  // the bar's local scale when created
  eng::Color startColor{0, 1, 0, 1};
  eng::Color midColor{1, 1, 0, 1};
  eng::Color endColor{1, 0, 0, 1};
  eng::Ref<eng::TextMesh> textETM;

  static void declareFields(eng::FieldList& f);

  // Overridable, in this order.
  void onStart() override;
  void onUpdate() override {}
  void onCreate() override;
  virtual void SetValue(int newValue);
  virtual void SetDefaultValue(int newDefaultValue);
  virtual void UpdateBar();

  float GetDefaultValue() const { return defaultValue; }
  // value / defaultValue x 100 to the nearest integer; 0 without a full value.
  int GetPercentValue() const;
};

}  // namespace starlane
