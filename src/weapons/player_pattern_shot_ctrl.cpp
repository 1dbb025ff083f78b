/*
 * Brings a controller and its patterns to a full stop, and decides whether a shot list may be
 * played at all.
 */
#include "weapons/player_pattern_shot_ctrl.h"

#include "engine/core/log.h"

#include <algorithm>

namespace starlane {

void PlayerPatternShotCtrl::StopAll(eng::ShotPatternController& controller) {
  controller.stopShotRoutine();
  for (const eng::ShotEntry& e : controller.entries)
    if (eng::ShotPattern* p = e.pattern.get()) {
      // A pattern has routines of its own, so stopping the controller's is not enough.
      p->stopAllRoutines();
      p->setShooting(false);
    }
}

bool PlayerPatternShotCtrl::entriesPlayable() const {
  if (entries.empty()) {
    eng::Log::warning("PlayerPatternShotCtrl on \"{}\": the shot list is empty", name());
    return false;
  }
  const bool anyPattern =
      std::any_of(entries.begin(), entries.end(), [](const eng::ShotEntry& e) { return e.pattern.get(); });
  // Worked out even when no pattern was found, so a list that lacks both gets both warnings.
  const bool anyDelay =
      std::any_of(entries.begin(), entries.end(), [](const eng::ShotEntry& e) { return e.delay > 0; });
  if (!anyPattern) eng::Log::warning("PlayerPatternShotCtrl on \"{}\": no entry has a shot pattern", name());
  if (!anyDelay) eng::Log::warning("PlayerPatternShotCtrl on \"{}\": no entry has a delay above 0", name());
  // Delays of 0, 0 and 0.5 pass: one positive delay is enough, and it may belong to a different
  // entry than the pattern.
  return anyPattern && anyDelay;
}

}  // namespace starlane
