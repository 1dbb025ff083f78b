#pragma once
// RotateObject: turns its object slowly about the up axis, 7 degrees a second
// (a coin or a planet showing its sides).

#include "engine/core/component.h"

namespace starlane {

class RotateObject : public eng::Component {
  STARLANE_COMPONENT(RotateObject, eng::Component)
 public:
  static constexpr float kDegreesPerSecond = 7;

  bool rotate = true;  // switched on before the first frame; code may stop it later

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
};

}  // namespace starlane
