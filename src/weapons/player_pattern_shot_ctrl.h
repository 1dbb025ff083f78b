#pragma once
// PlayerPatternShotCtrl: the shot-pattern controller of the ship's pattern
// weapons. The weapon slots start it when its upgrade is fitted and stop it
// when the upgrade is replaced; a PatternPlayerWeaponScript starts it at each
// launch.
//
// It plays its list as the engine's controller does, with one stricter rule:
// a list without any delay above 0 is refused whether it loops or not (each
// missing part gets its own warning), so a player weapon never empties its
// volley in a single frame.

#include "engine/patterns/shot_pattern_controller.h"

namespace starlane {

class PlayerPatternShotCtrl : public eng::ShotPatternController {
  STARLANE_COMPONENT(PlayerPatternShotCtrl, eng::ShotPatternController)
 public:
  // Stops a controller's routine and its patterns' volleys. Switching an
  // object off ends its routines but leaves their shooting flags up; after
  // this the controller and its patterns start clean.
  static void StopAll(eng::ShotPatternController& controller);

 protected:
  bool entriesPlayable() const override;
};

}  // namespace starlane
