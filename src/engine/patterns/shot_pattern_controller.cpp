/*
 * Plays a list of shot entries from one coroutine. startShotRoutine() launches it and keeps its
 * id; the routine then passes each picked entry's pattern to fire() and sleeps for that entry's
 * delay. The id tells whether the routine still runs and lets it be stopped, while the shooting
 * flag makes a second routine end at once. The ShotEntry traits load and copy the entries it
 * plays.
 */
#include "engine/patterns/shot_pattern_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

bool FieldTraits<ShotEntry>::load(const nlohmann::json& j, ShotEntry& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.error("a shot entry is {\"pattern\": reference, \"delay\": seconds}");
    return false;
  }
  // A bad key or value does not end the loop, so one load reports the problems of the whole entry.
  // `ok` stands last in each && so that loadField still runs after an earlier failure.
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "pattern")
      ok = loadField(it.value(), out.pattern, ctx) && ok;
    else if (it.key() == "delay")
      ok = loadField(it.value(), out.delay, ctx) && ok;
    else {
      ctx.error("unknown shot entry key '" + it.key() + "'");
      ok = false;
    }
  }
  return ok;
}

void FieldTraits<ShotEntry>::copy(const ShotEntry& src, ShotEntry& dst, const CopyContext& ctx) {
  copyField(src.pattern, dst.pattern, ctx);
  dst.delay = src.delay;
}

void ShotPatternController::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("entries", &ShotPatternController::entries)
      .add("loop", &ShotPatternController::loop)
      .add("randomOrder", &ShotPatternController::randomOrder)
      .add("axis", &ShotPatternController::axis)
      .add("startOnStart", &ShotPatternController::startOnStart);
}

void ShotPatternController::onStart() {
  if (startOnStart) startShotRoutine();
}

bool ShotPatternController::shotRoutineRunning() const {
  return routine_ != 0 && Engine::current().scheduler().running(routine_);
}

void ShotPatternController::startShotRoutine() {
  // A second routine would only see the flag and end, but the first one would
  // then be out of stopShotRoutine's reach.
  if (shotRoutineRunning()) return;
  routine_ = startRoutine(shotRoutine());
}

void ShotPatternController::stopShotRoutine() {
  if (routine_ != 0) stopRoutine(routine_);
  routine_ = 0;
  // A stopped routine never reaches its own last line, so the flag is cleared here; left set, it
  // would make the next routine end at once.
  shooting_ = false;
}

void ShotPatternController::fire(ShotPattern& pattern) {
  pattern.setController(this);
  pattern.shoot();
}

bool ShotPatternController::entriesPlayable() const {
  if (entries.empty()) {
    Log::warning("ShotPatternController on \"{}\": no entries", name());
    return false;
  }
  bool anyPattern =
      std::any_of(entries.begin(), entries.end(), [](const ShotEntry& e) { return e.pattern.get(); });
  // One positive delay is enough, because a round visits each of its entries in either order and
  // so suspends at least once.
  bool anyDelay = std::any_of(entries.begin(), entries.end(), [](const ShotEntry& e) { return e.delay > 0; });
  if (!anyPattern) {
    Log::warning("ShotPatternController on \"{}\": no entry has a shot pattern", name());
    return false;
  }
  if (loop && !anyDelay) {
    Log::warning("ShotPatternController on \"{}\": a looping list needs a delay > 0 somewhere", name());
    return false;
  }
  return true;
}

Routine ShotPatternController::shotRoutine() {
  if (!entriesPlayable()) co_return;
  if (shooting_) co_return;
  shooting_ = true;

  // Played from a copy, so editing entries during a wait cannot shift the list under the index. In
  // order, this copy serves for the whole run; at random it is used up and refilled, which is when
  // edits take effect.
  std::vector<ShotEntry> round = entries;
  std::size_t index = 0;
  while (true) {
    std::size_t pick =
        randomOrder ? static_cast<std::size_t>(Random::range(0, static_cast<int>(round.size()))) : index;
    ShotEntry entry = round[pick];
    if (ShotPattern* p = entry.pattern.get()) fire(*p);
    if (entry.delay > 0) co_await waitSeconds(entry.delay);

    if (randomOrder) {
      round.erase(round.begin() + static_cast<std::ptrdiff_t>(pick));
      if (round.empty()) {
        // entries may have been emptied during a wait, and a refill from it would leave nothing to
        // pick.
        if (!loop || entries.empty()) break;
        round = entries;
      }
    } else {
      // Tested after the wait, so the last entry's delay still counts as shooting. With 3 entries
      // a single run ends at index 2, while a loop goes 0, 1, 2, 0.
      if (!loop && index + 1 >= round.size()) break;
      index = (index + 1) % round.size();
    }
  }
  shooting_ = false;
}

}  // namespace eng
