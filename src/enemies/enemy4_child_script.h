#pragma once
// Enemy4ChildScript: a hit box below a turret. It goes quiet 0.3 s after the
// level starts and comes back once it is in view; the damage it receives
// travels on to the turret, so it does nothing with it itself.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace starlane {

class Enemy4Script;

class Enemy4ChildScript : public eng::Component {
  STARLANE_COMPONENT(Enemy4ChildScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kColliderOffSeconds = 0.3f;

  eng::Ref<Enemy4Script> enemy4Script;  // the parent's

  void onStart() override;
  void onBecameVisible() override;
  void ApplyDamageMessageReceiver(int /*damageAmount*/) {}

 private:
  eng::Routine DisableColliderLater();
};

}  // namespace starlane
