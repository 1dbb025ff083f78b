#pragma once
// DestroyOnStart: removes its object as soon as it exists (editor-only helpers
// and placeholders left in a scene never reach the player).

#include "engine/core/component.h"

namespace starlane {

class DestroyOnStart : public eng::Component {
  STARLANE_COMPONENT(DestroyOnStart, eng::Component)
 public:
  void onCreate() override;
};

}  // namespace starlane
