#pragma once
// BehaviorScript: the base of the movement and firing components that level
// designers stack on an enemy.
//
// A behaviour is dormant (disabled, so no frame or physics steps) from
// creation, is activated once (when its object reaches the activation
// detector, after an optional delay, or by a group) and is told when the enemy
// that owns it dies. Contacts reach a disabled component, which is how a
// dormant behaviour wakes.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace starlane {

class PlayerScript;

class BehaviorScript : public eng::Component {
  STARLANE_COMPONENT(BehaviorScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  bool shouldAutoEnableOnVisible = false;  // wake at the detector; otherwise a group wakes it
  eng::Ref<PlayerScript> playerScript;     // found at activation
  bool isDead = false;                     // the owning enemy has died
  float initialDelay = 0;                  // seconds between touching the detector and activation
  bool isActivated = false;
  float startTime = 0;  // game time of activation

  static void declareFields(eng::FieldList& f);

  // Overridable, in this order.
  void onCreate() override;
  void onStart() override {}
  virtual eng::Routine DelayBeforeActivate();
  // Starts the behaviour once: false (and nothing done) when it already ran.
  // Derived behaviours call it first and start their own work only on true.
  virtual bool Activate();
  virtual void BehaviorOwnerDied();
  void onUpdate() override {}
  void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace starlane
