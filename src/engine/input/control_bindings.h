#pragma once
// The player's own keys: the actions a controls page lists (move, fire, pause, ...), each over a
// button or one direction of an axis of the bindings, rebound one key at a time. A key or pad
// button serves one listed action only, so a rebinding that would share it is refused with a
// message. What the player changed is kept apart from the defaults, so the save holds only that
// and the defaults (assets/input/bindings.json) can still change under it.
//
// The saved form is a JSON object of key name lists by binding, a direction sign after axis names:
//   {"Fire1": ["f", "joystick button 0"], "Horizontal+": ["right", "l"]}

#include "engine/input/input_bindings.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefStore;

struct ControlAction {
  std::string id;       // "fire"
  std::string label;    // what the page shows: "Fire"
  std::string binding;  // a button ("Fire1") or an axis ("Horizontal")
  int direction = 0;    // axes: +1 the positive keys, -1 the negative ones; 0 for a button
  // Keys the game reads for this action whatever the bindings say (the ship always fires on
  // Space): shown with the action, never taken off it, never given to another.
  std::vector<Key> fixedKeys = {};
};

class ControlBindings {
 public:
  // Actions naming no binding in `defaults` are dropped with a warning.
  ControlBindings(InputBindings defaults, std::vector<ControlAction> actions);

  const std::vector<ControlAction>& actions() const { return actions_; }
  const ControlAction* action(std::string_view id) const;
  // The action's fixed keys, then its bound keys and pad buttons; empty for an unknown action.
  std::vector<Key> keysOf(std::string_view actionId) const;
  // The listed action that `key` drives, or null.
  const ControlAction* actionUsing(Key key) const;

  struct Result {
    bool ok = false;
    std::string message;  // why it was refused, for the player to read
  };
  // Puts `key` in place of `replaced` in the action's keys (at the end when `replaced` is
  // Key::None, fixed or not among them). Refused when another listed action uses `key`, and for
  // mouse buttons (the mouse is the pointer).
  Result rebind(std::string_view actionId, Key replaced, Key key);
  // Takes a key off the action; refused for a fixed key and for the action's last one.
  Result unbind(std::string_view actionId, Key key);
  void resetToDefaults();

  const InputBindings& bindings() const { return current_; }
  const InputBindings& defaults() const { return defaults_; }

  // Only what differs from the defaults; "{}" when nothing does.
  std::string savedForm() const;
  // Applies a saved form over the defaults. Entries naming unknown bindings or keys are skipped
  // with a warning; a document that is not a JSON object is ignored with one. Never throws.
  void applySavedForm(std::string_view text);

  // The preference the save keeps the player's keys under.
  static constexpr const char* kPrefKey = "inputBindings";
  void save(PrefStore& prefs) const;
  void load(const PrefStore& prefs);

 private:
  std::vector<Key>* keyList(InputBindings& b, const ControlAction& a) const;
  const std::vector<Key>* keyList(const InputBindings& b, const ControlAction& a) const;

  InputBindings defaults_;
  InputBindings current_;
  std::vector<ControlAction> actions_;
};

// The keys of the saved form in `prefs` over `defaults`, for every binding the form names
// (listed on a controls page or not): how a game starts on the player's keys.
InputBindings withSavedKeys(const InputBindings& defaults, const PrefStore& prefs);

}  // namespace eng
