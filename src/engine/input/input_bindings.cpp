/*
 * Builds the table of named axes and buttons from a JSON document, with a built-in set to fall
 * back on. load() reads the file and hands its text to parse(), which checks each section through
 * the helpers here and stores entries with setAxis() and setButton(). The helpers report a bad
 * value by throwing a Failure, which parse() turns into an error text. One bad entry rejects the
 * whole document, while a required name that is merely absent is filled in from defaults().
 */
#include "engine/input/input_bindings.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace eng {
namespace {

using nlohmann::json;

// What the game reads by name; a document that leaves one out still gets it.
constexpr const char* kRequiredAxes[] = {"Horizontal", "Vertical"};
// Each name here and above must also be set in defaults(), because parse() dereferences the
// built-in entry without a test. "Submit" and "Cancel" are not listed, so a document that omits
// them goes without.
constexpr const char* kRequiredButtons[] = {"Fire1", "Fire2", "Pause", "BButton"};

// Thrown only by the parsing code here and caught in parse(), so it does not reach callers.
struct Failure {
  std::string message;
};

// `where` opens each message, as in "button 'Fire1': unknown key 'foo'". An empty list is accepted
// and leaves the binding without keys.
std::vector<Key> keyList(const json& value, const std::string& where) {
  if (!value.is_array()) throw Failure{where + " must be a list of key names"};
  std::vector<Key> keys;
  for (const json& item : value) {
    if (!item.is_string()) throw Failure{where + " holds " + item.dump() + ", which is not a key name"};
    const std::string name = item.get<std::string>();
    const std::optional<Key> key = keyFromName(name);
    if (!key) throw Failure{where + ": unknown key '" + name + "'"};
    keys.push_back(*key);
  }
  return keys;
}

// Both limits are allowed values. NaN compares false with either of them, so the isfinite() test
// is needed to refuse it.
float number(const json& value, const std::string& where, float min, float max) {
  if (!value.is_number()) throw Failure{where + " must be a number"};
  const float v = value.get<float>();
  if (!std::isfinite(v) || v < min || v > max)
    throw Failure{fmt::format("{} is {}, expected {} to {}", where, v, min, max)};
  return v;
}

// Starts from a default AxisBinding, so fields the document leaves out keep that type's initial
// values. An unknown field is an error, which makes a misspelt name show up instead of being
// ignored.
AxisBinding parseAxis(const std::string& name, const json& value) {
  const std::string where = "axis '" + name + "'";
  if (!value.is_object()) throw Failure{where + " must be an object"};
  AxisBinding axis;
  axis.name = name;
  for (const auto& [field, v] : value.items()) {
    const std::string at = where + " " + field;
    if (field == "positive") {
      axis.positive = keyList(v, at);
    } else if (field == "negative") {
      axis.negative = keyList(v, at);
    } else if (field == "padAxes") {
      if (!v.is_array()) throw Failure{at + " must be a list of pad axis names"};
      for (const json& item : v) {
        // An item that is not a string becomes an empty optional, so it gets the same message as
        // an unknown name.
        const std::optional<PadAxis> pad =
            item.is_string() ? padAxisFromName(item.get<std::string>()) : std::nullopt;
        if (!pad)
          throw Failure{at + ": unknown pad axis " + item.dump() +
                        " (leftx, lefty, rightx, righty, "
                        "lefttrigger, righttrigger)"};
        axis.padAxes.push_back(*pad);
      }
    } else if (field == "sensitivity") {
      // The lower limit is above zero, so an axis cannot be given a sensitivity of 0; gravity and
      // deadZone may be 0.
      axis.sensitivity = number(v, at, 0.001f, 1000.0f);
    } else if (field == "gravity") {
      axis.gravity = number(v, at, 0.0f, 1000.0f);
    } else if (field == "deadZone") {
      axis.deadZone = number(v, at, 0.0f, 0.99f);
    } else if (field == "snap") {
      if (!v.is_boolean()) throw Failure{at + " must be true or false"};
      axis.snap = v.get<bool>();
    } else {
      throw Failure{where + ": unknown field '" + field +
                    "' (positive, negative, padAxes, sensitivity, gravity, deadZone, snap)"};
    }
  }
  return axis;
}

}  // namespace

InputBindings InputBindings::defaults() {
  InputBindings b;
  AxisBinding horizontal;
  horizontal.name = "Horizontal";
  // The d-pad directions count as keys and sit in the key lists, while the stick is bound
  // separately through padAxes.
  horizontal.positive = {Key::Right, Key::D, padButtonKey(PadButton::DpadRight)};
  horizontal.negative = {Key::Left, Key::A, padButtonKey(PadButton::DpadLeft)};
  horizontal.padAxes = {PadAxis::LeftX};
  b.setAxis(horizontal);

  AxisBinding vertical;
  vertical.name = "Vertical";
  vertical.positive = {Key::Up, Key::W, padButtonKey(PadButton::DpadUp)};
  vertical.negative = {Key::Down, Key::S, padButtonKey(PadButton::DpadDown)};
  vertical.padAxes = {PadAxis::LeftY};
  b.setAxis(vertical);

  // The mouse is the pointer, so it never fires; pad B is the back key, so it is not Fire2.
  b.setButton({"Fire1", {Key::Space, Key::LeftCtrl, Key::Z, padButtonKey(PadButton::A)}});
  b.setButton({"Fire2", {Key::X, Key::LeftAlt, padButtonKey(PadButton::X), padButtonKey(PadButton::Y)}});
  // "p" and Escape are read as keys by the level controller; binding them here would act twice.
  b.setButton({"Pause", {padButtonKey(PadButton::Start), Key::F10, Key::Pause}});
  b.setButton({"BButton", {padButtonKey(PadButton::B)}});
  // Pad A also serves "Fire1", and pad B below serves both "BButton" and "Cancel". This table
  // allows sharing; only ControlBindings::rebind() refuses it, and only between listed actions.
  b.setButton({"Submit", {Key::Return, Key::Enter, padButtonKey(PadButton::A)}});
  b.setButton({"Cancel", {Key::Escape, padButtonKey(PadButton::B)}});
  return b;
}

// On failure the result is empty and `error`, which may be null, receives the reason. An empty
// object is valid and ends up with just the required axes and buttons.
std::optional<InputBindings> InputBindings::parse(std::string_view text, std::string* error) {
  json doc;
  try {
    // Comments are accepted in the document, which strict JSON would not allow.
    doc = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {  // out_of_range too: a number past the double range
    if (error) *error = e.what();
    return std::nullopt;
  }

  InputBindings result;
  try {
    if (!doc.is_object()) throw Failure{"the document must be an object with \"axes\" and \"buttons\""};
    for (const auto& [section, value] : doc.items()) {
      if (section == "axes") {
        if (!value.is_object()) throw Failure{"\"axes\" must be an object of named axes"};
        for (const auto& [name, axis] : value.items()) result.setAxis(parseAxis(name, axis));
      } else if (section == "buttons") {
        if (!value.is_object()) throw Failure{"\"buttons\" must be an object of named buttons"};
        for (const auto& [name, keys] : value.items())
          result.setButton({name, keyList(keys, "button '" + name + "'")});
      } else {
        throw Failure{"unknown section '" + section + "' (axes, buttons)"};
      }
    }
  } catch (const Failure& f) {
    // Entries stored before the failure are thrown away with `result`, so callers never get half a
    // document.
    if (error) *error = f.message;
    return std::nullopt;
  }

  const InputBindings fallback = defaults();
  for (const char* name : kRequiredAxes) {
    // Only the name is tested: an axis that is present with empty key lists counts as given and is
    // left alone.
    if (result.axis(name)) continue;
    Log::warning("input bindings: no axis '{}', using the built-in one", name);
    result.setAxis(*fallback.axis(name));
  }
  for (const char* name : kRequiredButtons) {
    if (result.button(name)) continue;
    Log::warning("input bindings: no button '{}', using the built-in one", name);
    result.setButton(*fallback.button(name));
  }
  return result;
}

// Always returns usable bindings. A missing file is only a warning, since running without one is
// allowed for; an unreadable or broken one is logged as an error.
InputBindings InputBindings::load(const std::string& path) {
  std::string text, error;
  switch (readRegularFile(path, kMaxFileBytes, text, error)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
      Log::warning("input bindings: there is no '{}'; using the built-in bindings", path);
      return defaults();
    default:
      Log::error("input bindings: cannot read '{}': {}; using the built-in bindings", path, error);
      return defaults();
  }
  std::optional<InputBindings> parsed = parse(text, &error);
  if (!parsed) {
    // `error` is reused here and now holds the text from parse(), not from reading the file.
    Log::error("input bindings: '{}' is broken: {}; using the built-in bindings", path, error);
    return defaults();
  }
  return *parsed;
}

// The name must match exactly, case included. The pointer leads into axes_, so a setAxis() that
// adds an entry can invalidate it.
const AxisBinding* InputBindings::axis(std::string_view name) const {
  for (const AxisBinding& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

const ButtonBinding* InputBindings::button(std::string_view name) const {
  for (const ButtonBinding& b : buttons_)
    if (b.name == name) return &b;
  return nullptr;
}

void InputBindings::setAxis(AxisBinding binding) {
  for (AxisBinding& a : axes_)
    if (a.name == binding.name) {
      // Replacing in place keeps names unique and the order unchanged. The return must follow at
      // once, because the loop would go on to compare with a name that has been moved from.
      a = std::move(binding);
      return;
    }
  axes_.push_back(std::move(binding));
}

// Follows the same rule as setAxis(): a second binding of the same name replaces the first, keys
// and all, and does not merge with it.
void InputBindings::setButton(ButtonBinding binding) {
  for (ButtonBinding& b : buttons_)
    if (b.name == binding.name) {
      b = std::move(binding);
      return;
    }
  buttons_.push_back(std::move(binding));
}

}  // namespace eng
