/*
 * Keeps two copies of the bindings, the defaults and the player's current ones, and edits only the
 * second. Actions name a button or one side of an axis, and keyList() turns that into the key list
 * that queries and edits work on. Saving compares the two copies and writes the lists that differ;
 * loading starts again from the defaults and lays the saved lists over them. Refused edits come
 * back as a message and leave the bindings as they were.
 */
#include "engine/input/control_bindings.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {
namespace {

using nlohmann::json;

// "Horizontal+" -> axis "Horizontal", +1; "Fire1" -> button, 0.
std::pair<std::string, int> splitSlot(const std::string& slot) {
  if (!slot.empty() && (slot.back() == '+' || slot.back() == '-'))
    return {slot.substr(0, slot.size() - 1), slot.back() == '+' ? 1 : -1};
  return {slot, 0};
}

// The reverse of splitSlot(): ("Horizontal", -1) gives "Horizontal-", and direction 0 leaves the
// name as it is.
std::string slotName(const std::string& binding, int direction) {
  return direction == 0 ? binding : binding + (direction > 0 ? "+" : "-");
}

// The name a player reads in a message: "F", "Space", "joystick button 0".
std::string shownKey(Key key) {
  std::string name(keyName(key));
  if (!name.empty() && padButtonIndex(key) < 0) name[0] = static_cast<char>(std::toupper(name[0]));
  return name;
}

}  // namespace

// current_ is copied from defaults_, not from the parameter that was just moved from, so defaults_
// must stay declared before current_.
ControlBindings::ControlBindings(InputBindings defaults, std::vector<ControlAction> actions)
    : defaults_(std::move(defaults)), current_(defaults_) {
  for (ControlAction& a : actions) {
    // Only actions with a key list get through, which is why keysOf(), rebind() and unbind() can
    // dereference keyList() without a test.
    if (!keyList(current_, a)) {
      Log::warning("controls: action '{}' names no binding '{}'", a.id, slotName(a.binding, a.direction));
      continue;
    }
    actions_.push_back(std::move(a));
  }
}

// Casting const away is sound because `b` came in non-const; the lookup itself is written once,
// below.
std::vector<Key>* ControlBindings::keyList(InputBindings& b, const ControlAction& a) const {
  return const_cast<std::vector<Key>*>(keyList(static_cast<const InputBindings&>(b), a));
}

// The pointer leads into `b`, so it is good only while that binding stays in place.
const std::vector<Key>* ControlBindings::keyList(const InputBindings& b, const ControlAction& a) const {
  if (a.direction == 0) {
    const ButtonBinding* button = b.button(a.binding);
    return button ? &button->keys : nullptr;
  }
  const AxisBinding* axis = b.axis(a.binding);
  if (!axis) return nullptr;
  return a.direction > 0 ? &axis->positive : &axis->negative;
}

const ControlAction* ControlBindings::action(std::string_view id) const {
  for (const ControlAction& a : actions_)
    if (a.id == id) return &a;
  return nullptr;
}

std::vector<Key> ControlBindings::keysOf(std::string_view actionId) const {
  const ControlAction* a = action(actionId);
  if (!a) return {};
  // A key that is both fixed and bound is listed once: fixed {Space} with bound {Space, Z} gives
  // {Space, Z}.
  std::vector<Key> keys = a->fixedKeys;
  for (Key k : *keyList(current_, *a))
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}

const ControlAction* ControlBindings::actionUsing(Key key) const {
  for (const ControlAction& a : actions_) {
    // Going through keysOf() makes fixed keys count as used too. If two actions share a key, the
    // one listed first is returned.
    const std::vector<Key> keys = keysOf(a.id);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return &a;
  }
  return nullptr;
}

namespace {
bool isFixed(const ControlAction& a, Key key) {
  return std::find(a.fixedKeys.begin(), a.fixedKeys.end(), key) != a.fixedKeys.end();
}
}  // namespace

ControlBindings::Result ControlBindings::rebind(std::string_view actionId, Key replaced, Key key) {
  const ControlAction* a = action(actionId);
  if (!a) return {false, "There is no action \"" + std::string(actionId) + "\"."};
  if (key == Key::None || key == Key::Count) return {false, "That key cannot be bound."};
  if (mouseButtonIndex(key) >= 0) return {false, "The mouse is the pointer; its buttons cannot be bound."};
  // Both pointers lead into actions_, so comparing addresses tells whether the key already belongs
  // to this same action, which is no conflict.
  if (const ControlAction* owner = actionUsing(key); owner && owner != a)
    return {false, shownKey(key) + " is already used by " + owner->label + "."};
  std::vector<Key>& keys = *keyList(current_, *a);
  // A key the action already has is a success that changes nothing, so `replaced` stays bound as
  // well.
  if (std::find(keys.begin(), keys.end(), key) != keys.end() || isFixed(*a, key)) return {true, ""};
  auto at = std::find(keys.begin(), keys.end(), replaced);
  // With keys {Z, X}, replacing Z by F gives {F, X} and keeps the position; with Key::None the
  // result is {Z, X, F}.
  if (replaced != Key::None && !isFixed(*a, replaced) && at != keys.end())
    *at = key;
  else
    keys.push_back(key);
  return {true, ""};
}

ControlBindings::Result ControlBindings::unbind(std::string_view actionId, Key key) {
  const ControlAction* a = action(actionId);
  if (!a) return {false, "There is no action \"" + std::string(actionId) + "\"."};
  if (isFixed(*a, key)) return {false, shownKey(key) + " always stays with " + a->label + "."};
  std::vector<Key>& keys = *keyList(current_, *a);
  auto at = std::find(keys.begin(), keys.end(), key);
  if (at == keys.end()) return {true, ""};
  // Fixed keys still drive the action, so only an action without them has to keep its last bound
  // key.
  if (keys.size() == 1 && a->fixedKeys.empty()) return {false, a->label + " needs at least one key."};
  keys.erase(at);
  return {true, ""};
}

void ControlBindings::resetToDefaults() { current_ = defaults_; }

std::string ControlBindings::savedForm() const {
  json doc = json::object();
  auto put = [&](const std::string& slot, const std::vector<Key>& now, const std::vector<Key>& was) {
    // The comparison covers order as well, and a changed list is stored whole: adding one key to a
    // default list of two writes all three names.
    if (now == was) return;
    json names = json::array();
    for (Key k : now) names.push_back(std::string(keyName(k)));
    doc[slot] = std::move(names);
  };
  for (const ButtonBinding& b : current_.buttons())
    if (const ButtonBinding* d = defaults_.button(b.name)) put(b.name, b.keys, d->keys);
  for (const AxisBinding& x : current_.axes())
    if (const AxisBinding* d = defaults_.axis(x.name)) {
      put(slotName(x.name, 1), x.positive, d->positive);
      put(slotName(x.name, -1), x.negative, d->negative);
    }
  return doc.dump();
}

void ControlBindings::applySavedForm(std::string_view text) {
  // Starting over from the defaults means that earlier rebindings are dropped and slots absent
  // from the text get their default keys.
  current_ = defaults_;
  if (text.empty()) return;
  // With exceptions off, broken text yields a discarded value, which is not an object and so takes
  // the warning path below.
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Log::warning("controls: the saved keys are not a JSON object; playing on the default keys");
    return;
  }
  for (const auto& [slot, value] : doc.items()) {
    const auto [binding, direction] = splitSlot(slot);
    // This throwaway action only carries the binding and direction into keyList(). "Horizontal+"
    // reaches the positive keys, while a name without a sign is looked up among the buttons.
    std::vector<Key>* keys = keyList(current_, ControlAction{"", "", binding, direction});
    if (!keys || !value.is_array()) {
      Log::warning("controls: skipping the saved keys of '{}' (no such binding, or not a list)", slot);
      continue;
    }
    std::vector<Key> parsed;
    for (const json& item : value) {
      std::optional<Key> key = item.is_string() ? keyFromName(item.get<std::string>()) : std::nullopt;
      // Mouse buttons are turned away here as in rebind(), so an edited save cannot bind them
      // either.
      if (key && mouseButtonIndex(*key) < 0)
        parsed.push_back(*key);
      else
        Log::warning("controls: skipping the saved key {} of '{}'", item.dump(), slot);
    }
    // A binding left with no key at all would make the action unplayable.
    if (!parsed.empty()) *keys = std::move(parsed);
  }
}

void ControlBindings::save(PrefStore& prefs) const {
  const std::string form = savedForm();
  // "{}" is what an empty object dumps to. Removing the entry leaves later starts on the defaults.
  if (form == "{}")
    prefs.deleteKey(kPrefKey);
  else
    prefs.setString(kPrefKey, form);
}

void ControlBindings::load(const PrefStore& prefs) { applySavedForm(prefs.getString(kPrefKey, "")); }

InputBindings withSavedKeys(const InputBindings& defaults, const PrefStore& prefs) {
  // No actions are needed, since applying a saved form looks at the bindings alone.
  ControlBindings b(defaults, {});
  b.load(prefs);
  return b.bindings();
}

}  // namespace eng
