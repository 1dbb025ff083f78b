#pragma once
// EnemyPulsarScript: the ember pulsar, met first in world 3. It drifts left
// on a slow bob and every pulseSeconds throws a ring of pulseShots shots all
// round, each ring turned half a gap from the last, so the safe lanes move.
// It pulses only while in view; its first ring comes one pulse after waking.

#include "enemies/enemy_script.h"

namespace starlane {

class EnemyPulsarScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyPulsarScript, EnemyScript)
 public:
  float pulseSeconds = 2.2f;
  int pulseShots = 8;
  float bobHeight = 0.12f;  // above and below the height it woke at
  float bobSeconds = 2.5f;

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;

  int pulses() const { return pulses_; }

 private:
  float clock_ = 0;
  float pulseTimer_ = 0;
  float baseY_ = 0;
  int pulses_ = 0;
};

}  // namespace starlane
