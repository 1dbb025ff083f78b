#pragma once
// Enemy1AChildScript: a formation member that flies in to its place in the
// formation and stays there: no retreat, `goUp` as the scene sets it. With
// both targets 0 it keeps still; with targetXPos 0 it only closes in to the
// formation's x.

#include "enemies/enemy1_child_script.h"

namespace starlane {

class Enemy1AChildScript : public Enemy1ChildScript {
  STARLANE_COMPONENT(Enemy1AChildScript, Enemy1ChildScript)
 public:
  void Activate() override;
  void onUpdate() override;
};

}  // namespace starlane
