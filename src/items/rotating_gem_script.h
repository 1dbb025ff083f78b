#pragma once
// RotatingGemScript: turns a decorative sprite about its z axis by a fixed
// angle each frame, whatever the frame time.

#include "engine/core/component.h"

namespace starlane {

class RotatingGemScript : public eng::Component {
  STARLANE_COMPONENT(RotatingGemScript, eng::Component)
 public:
  float turnSpeed = 10.1f;  // degrees per frame

  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("turnSpeed", &RotatingGemScript::turnSpeed);
  }

  void onUpdate() override;
};

}  // namespace starlane
