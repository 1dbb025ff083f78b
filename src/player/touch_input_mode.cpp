/*
 * Settles whether a level uses on-screen controls and switches them off when it does not.
 * ApplyToLevel asks OnScreenPadWanted, which passes the forced choice, or else the stored one, to
 * PadFor together with the last pointer kind. The forced choice lives in class state and is not
 * written to the preferences.
 */
#include "player/touch_input_mode.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "progress/pref_keys.h"

namespace starlane {

namespace {
constexpr const char* kOnScreenControls[] = {"TouchControlsCanvas", "KeypadButtons"};
}  // namespace

TouchInputMode::Choice TouchInputMode::choice() {
  const int stored = eng::Prefs::getInt(pref_keys::kTouchControls, 0);
  // The range is checked before the cast, so a stored 3 or -1 cannot become a Choice without a
  // name.
  if (stored < 0 || stored > static_cast<int>(Choice::OnScreenPad)) return Choice::Auto;
  return static_cast<Choice>(stored);
}

void TouchInputMode::setChoice(Choice choice) { eng::Prefs::setInt(pref_keys::kTouchControls, static_cast<int>(choice)); }

std::optional<TouchInputMode::Choice> TouchInputMode::parse(std::string_view name) {
  // Comparing against name() keeps each spelling in one place; the match is exact, so "Pad" gives
  // nullopt.
  for (const Choice c : {Choice::Auto, Choice::FollowPointer, Choice::OnScreenPad})
    if (name == TouchInputMode::name(c)) return c;
  return std::nullopt;
}

std::string_view TouchInputMode::name(Choice choice) {
  switch (choice) {
    case Choice::FollowPointer: return "pointer";
    case Choice::OnScreenPad: return "pad";
    case Choice::Auto: break;
  }
  return "auto";
}

bool TouchInputMode::PadFor(Choice choice, bool lastPointerWasTouch) {
  switch (choice) {
    case Choice::FollowPointer: return false;
    case Choice::OnScreenPad: return true;
    case Choice::Auto: break;
  }
  return lastPointerWasTouch;
}

bool TouchInputMode::OnScreenPadWanted() {
  return PadFor(forced_.value_or(choice()), eng::Input::lastPointerWasTouch());
}

void TouchInputMode::ApplyToLevel() {
  const bool pad = OnScreenPadWanted();
  bool held = false;
  for (const char* name : kOnScreenControls)
    if (eng::SceneObject* controls = eng::World::find(name)) {
      // Records that the level has controls at all, so a level without them logs nothing.
      held = true;
      // Taken out before they are created: pointer mode runs as if they were never there.
      if (!pad) controls->setActive(false);
    }
  if (held && pad) eng::Log::info("TouchInputMode: on-screen buttons");
}

}  // namespace starlane
