#pragma once
// ExplosionScript: on the objects of the explosion pools of the ship and the
// enemies. The last frame of the explosion's animation calls
// DestroyObjectEventProxy, which hands the object back to its pool.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace starlane {

class ExplosionScript : public eng::Component {
  STARLANE_COMPONENT(ExplosionScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  void DestroyObjectEventProxy();

 private:
  eng::Routine DestroyObject();
};

}  // namespace starlane
