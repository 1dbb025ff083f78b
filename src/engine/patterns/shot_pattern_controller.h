#pragma once
// ShotPatternController: plays a list of shot patterns, each followed by a
// delay, in order or at random, once or in a loop, from its shot routine.
//
// The routine (overridable: the game replaces it with its own rules):
//   - nothing to do without entries, without any pattern, or when a looping
//     list has no delay > 0 (it would fire forever within one frame): a
//     warning, and it ends (entriesPlayable, which a controller may tighten);
//   - ends at once when the controller is already shooting; otherwise it sets
//     the shooting flag until it ends;
//   - each entry: its pattern (when set) gets this controller and is told to
//     shoot, then the routine waits the entry's delay when it is > 0, so
//     entries with no delay fire in the same frame as the next one;
//   - in order, a list that does not loop ends after its last entry; at random,
//     each entry is used once per round and a looping list starts a new round.
// Patterns' bullets take the controller's axis mode.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/patterns/shot_pattern.h"

#include <vector>

namespace eng {

struct ShotEntry {
  Ref<ShotPattern> pattern;
  float delay = 0;  // seconds to wait after the pattern fires
};

// In scene files: {"pattern": <object reference>, "delay": seconds}.
template <>
struct FieldTraits<ShotEntry> {
  static bool load(const nlohmann::json& j, ShotEntry& out, LoadContext& ctx);
  static void copy(const ShotEntry& src, ShotEntry& dst, const CopyContext& ctx);
};

class ShotPatternController : public Component {
  STARLANE_COMPONENT(ShotPatternController, Component)
 public:
  static void declareFields(FieldList& f);

  // Starts the shot routine unless it is already running.
  void startShotRoutine();
  // Stops it and clears the shooting flag.
  void stopShotRoutine();
  bool shotRoutineRunning() const;

  bool shooting() const { return shooting_; }
  void setShooting(bool shooting) { shooting_ = shooting; }

  void onStart() override;

  // Scene-set.
  std::vector<ShotEntry> entries;
  bool loop = true;
  bool randomOrder = false;
  PatternAxis axis = PatternAxis::XY;
  bool startOnStart = false;  // start shooting before the first frame

 protected:
  virtual Routine shotRoutine();
  // Whether the list can be played; logs a warning for what is missing.
  virtual bool entriesPlayable() const;
  // Points the pattern at this controller and tells it to shoot.
  void fire(ShotPattern& pattern);

 private:
  RoutineId routine_ = 0;
  bool shooting_ = false;
};

}  // namespace eng
