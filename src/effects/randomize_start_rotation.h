#pragma once
// RandomizeStartRotation: turns its object by a random amount once, before its
// first frame, so rocks and debris placed from one template differ.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace starlane {

class RandomizeStartRotation : public eng::Component {
  STARLANE_COMPONENT(RandomizeStartRotation, eng::Component)
 public:
  eng::Vec3 minRange;  // degrees added per axis, at least
  eng::Vec3 maxRange;  // and at most

  static void declareFields(eng::FieldList& f);

  void onStart() override;
};

}  // namespace starlane
