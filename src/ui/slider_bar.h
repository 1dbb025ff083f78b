#pragma once
// SliderBar: a draggable slider (the volume settings).
//
// MainScript sets the volume sliders from the stored volumes through
// VolumeSlider; dragging and drawing land with the widgets.

#include "core/level/level_screens.h"
#include "engine/core/component.h"

namespace starlane {

class SliderBar : public eng::Component, public VolumeSlider {
  STARLANE_COMPONENT(SliderBar, eng::Component)
 public:
  float maxValue = 100;
  float value = -999990000;  // no value yet

  void SetValue(float v) override { value = v; }
};

}  // namespace starlane
