#pragma once
// SliderBar: a draggable slider (the volume settings).
//
// The slider's object sits at its left end; its collider spans the track. A
// drag that starts on the "Thumb" sets the value from the pointer, sends it to
// every object by messageToSend and redraws: the "Bar" child grows and
// changes colour with the value (or, with an animationName, the slider's
// animation is sampled at the value), and the thumb follows. A slider that has no
// width on screen yet (its dialog still popping in from scale zero) keeps its
// thumb where it is rather than dividing by zero.

#include "core/level/level_screens.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <string>

namespace eng {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace eng

namespace starlane {

class SliderBar : public eng::Component, public VolumeSlider {
  STARLANE_COMPONENT(SliderBar, eng::Component)
 public:
  float maxValue = 100;
  float value = -999990000;  // no value yet
  eng::Ref<eng::SpriteRenderer> bar;
  bool isDragged = false;
  eng::Vec2 scalingFactor{1, 1};
  eng::Ref<eng::SceneObject> thumb;
  std::string animationName;
  eng::Color startColor{0, 1, 0, 1};
  eng::Color midColor{1, 0.92f, 0.016f, 1};
  eng::Color endColor{1, 0, 0, 1};
  std::string messageToSend = "OnSliderValueChanged";
  bool isInteractable = true;
  eng::Ref<eng::Camera> cam;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override { UpdateBar(); }
  void onUpdate() override;

  void UpdateBar();
  void SetValue(float v) override {
    value = v;
    UpdateBar();
  }
  void SetMaxValue(int max) { maxValue = static_cast<float>(max); }
  float GetMaxValue() const { return maxValue; }
  float GetNormalizedValue() const { return maxValue > 0 ? value / maxValue : 0; }
  int GetPercentValue() const;
  // Sets the value and tells the listeners, as a drag does (the keys step it).
  void SetValueAndNotify(float v);

  // World width of the track: the collider's width times the slider's scale.
  float trackWidth() const;
};

}  // namespace starlane
