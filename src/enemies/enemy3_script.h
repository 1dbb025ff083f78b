#pragma once
// Enemy3Script: the sine flyer. It crosses the screen right to left along a
// sine wave about the height it was placed at; `goUp` picks which way the
// wave starts and `speed` sets both how fast it flies and how tight the wave.

#include "enemies/enemy_script.h"

namespace starlane {

class Enemy3Script : public EnemyScript {
  STARLANE_COMPONENT(Enemy3Script, EnemyScript)
 public:
  float basePosY = 0;        // the wave's middle, where it was placed
  float yMultiplier = 0.25f;  // the wave's height either side

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
};

}  // namespace starlane
