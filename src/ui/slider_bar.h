#pragma once
// SliderBar: a draggable slider (the volume settings).
//
// Declared for MainScript, which sets the volume sliders from the stored
// volumes; dragging and drawing land with the widgets.

#include "engine/core/component.h"

namespace starlane {

class SliderBar : public eng::Component {
  STARLANE_COMPONENT(SliderBar, eng::Component)
 public:
  float maxValue = 100;
  float value = -999990000;  // no value yet

  void SetValue(float v) { value = v; }
};

}  // namespace starlane
