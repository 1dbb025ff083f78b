#pragma once
// BurstingObjectScript: a marker some effect objects carry; it does nothing.

#include "engine/core/component.h"

namespace starlane {

class BurstingObjectScript : public eng::Component {
  STARLANE_COMPONENT(BurstingObjectScript, eng::Component)
};

}  // namespace starlane
