#pragma once
// ImpactScript: the flash where a shot hits ground, on the objects of the
// "ObjectPool Impacts" pool. The last frame of its animation calls
// DestroyObject, which hands the impact back to its pool.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace starlane {

class ImpactScript : public eng::Component {
  STARLANE_COMPONENT(ImpactScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr const char* kBombParameter = "Bomb_Bool";

  bool bombImpact = false;  // set by a bomb shot: play the bomb variant

  static void declareFields(eng::FieldList& f);

  void onBecameVisible() override;
  // Back to the pool one frame later, plain again for its next use.
  eng::Routine DestroyObject();
};

}  // namespace starlane
