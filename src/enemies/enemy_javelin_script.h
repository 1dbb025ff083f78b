#pragma once
// EnemyJavelinScript: the station's javelin, met first in world 4. It flies in
// to its target x like a plain enemy and stops; then it turns its nose on the
// ship and glows for aimSeconds, the warning a fair player needs, and dashes
// along that line at dashSpeed until it leaves the view. It fires nothing:
// the spear is its hull.

#include "enemies/enemy_script.h"

namespace starlane {

class EnemyJavelinScript : public EnemyScript {
  STARLANE_COMPONENT(EnemyJavelinScript, EnemyScript)
 public:
  enum class Phase { Approach, Aim, Dash };

  float aimSeconds = 0.8f;
  float dashSpeed = 2.4f;                 // units a second
  eng::Color aimColor{1, 0.6f, 0.75f, 1};  // its hull's glow while it aims

  static void declareFields(eng::FieldList& f);

  void onUpdate() override;

  Phase phase() const { return phase_; }
  eng::Vec2 heading() const { return heading_; }

 private:
  void Aim(float dt);

  Phase phase_ = Phase::Approach;
  float aimTimer_ = 0;
  eng::Vec2 heading_{-1, 0};
};

}  // namespace starlane
