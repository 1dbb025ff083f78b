/*
 * Translates between key ids, their lowercase names and the button numbers of pads and mice. One
 * table indexed by Key value holds the names, and keyFromName searches a hash map built from that
 * same table, so both directions agree. Both are built on first use and then stay unchanged. The
 * arithmetic relies on letters, digits, function keys, pad buttons and mouse buttons each being an
 * unbroken run in the Key enum.
 */
#include "engine/input/keys.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace eng {
namespace {

struct Named {
  Key key;
  const char* name;
};

// Everything whose name is not generated from a range below.
constexpr Named kNamedKeys[] = {
    {Key::Space, "space"},
    {Key::Return, "return"},
    {Key::Enter, "enter"},
    {Key::Escape, "escape"},
    {Key::Menu, "menu"},
    {Key::Home, "home"},
    {Key::End, "end"},
    {Key::PageUp, "page up"},
    {Key::PageDown, "page down"},
    {Key::Insert, "insert"},
    {Key::Delete, "delete"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Pause, "pause"},
    {Key::CapsLock, "caps lock"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::LeftShift, "left shift"},
    {Key::RightShift, "right shift"},
    {Key::LeftCtrl, "left ctrl"},
    {Key::RightCtrl, "right ctrl"},
    {Key::LeftAlt, "left alt"},
    {Key::RightAlt, "right alt"},
    {Key::LeftSuper, "left super"},
    {Key::RightSuper, "right super"},
    {Key::Minus, "minus"},
    {Key::Equals, "equals"},
    {Key::LeftBracket, "left bracket"},
    {Key::RightBracket, "right bracket"},
    {Key::Semicolon, "semicolon"},
    {Key::Quote, "quote"},
    {Key::Comma, "comma"},
    {Key::Period, "period"},
    {Key::Slash, "slash"},
    {Key::Backslash, "backslash"},
    {Key::Backquote, "backquote"},
    {Key::KeypadPeriod, "keypad period"},
    {Key::KeypadDivide, "keypad divide"},
    {Key::KeypadMultiply, "keypad multiply"},
    {Key::KeypadMinus, "keypad minus"},
    {Key::KeypadPlus, "keypad plus"},
};

// Does no range check: the caller keeps i inside the run that starts at first. For example, Key::A
// plus 2 is Key::C.
Key offset(Key first, int i) { return static_cast<Key>(static_cast<int>(first) + i); }

// The strings live until the program ends, so views into them may be kept. An id that no line
// below fills keeps an empty name, as Key::None does.
const std::array<std::string, kKeyCount>& names() {
  static const std::array<std::string, kKeyCount> table = [] {
    std::array<std::string, kKeyCount> t;
    for (int i = 0; i < 26; ++i) t[static_cast<int>(offset(Key::A, i))] = std::string(1, char('a' + i));
    for (int i = 0; i < 10; ++i) {
      t[static_cast<int>(offset(Key::Digit0, i))] = std::string(1, char('0' + i));
      t[static_cast<int>(offset(Key::Keypad0, i))] = "keypad " + std::to_string(i);
    }
    // Names count from 1 while the offset counts from 0: offset 0 gives "f1" and offset 11 gives
    // "f12".
    for (int i = 0; i < 12; ++i) t[static_cast<int>(offset(Key::F1, i))] = "f" + std::to_string(i + 1);
    for (int i = 0; i < kPadButtonCount; ++i)
      t[static_cast<int>(offset(Key::JoystickButton0, i))] = "joystick button " + std::to_string(i);
    for (int i = 0; i < kMouseButtonCount; ++i)
      t[static_cast<int>(offset(Key::Mouse0, i))] = "mouse " + std::to_string(i);
    // A key listed in kNamedKeys and also in a range above would end up with the listed name,
    // since this runs last.
    for (const Named& n : kNamedKeys) t[static_cast<int>(n.key)] = n.name;
    return t;
  }();
  return table;
}

// Indexed by PadAxis value, so the order must match that enum.
constexpr const char* kPadAxisNames[kPadAxisCount] = {"leftx",  "lefty",       "rightx",
                                                      "righty", "lefttrigger", "righttrigger"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Trims the ends and lowers A to Z only; blanks inside the name stay. " Left Shift " becomes "left
// shift", but two blanks between the words would still be there and match no key.
std::string normalized(std::string_view name) {
  while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
  while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
  std::string s(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  // Scripts ask for keys by name every frame: one hash lookup, no copy when the name
  // is already in the table's form.
  static const std::unordered_map<std::string_view, Key> byName = [] {
    // The map's keys are views into the strings of names(), which is safe to hold because that
    // table is never changed and outlives the map.
    std::unordered_map<std::string_view, Key> m;
    const auto& table = names();
    for (int i = 1; i < kKeyCount; ++i)
      if (!table[i].empty()) m.try_emplace(table[i], static_cast<Key>(i));
    return m;
  }();
  // Declared outside the branch because wanted may point into it until the lookup is done.
  std::string lowered;
  std::string_view wanted = name;
  const bool plain = !wanted.empty() && !isBlank(wanted.front()) && !isBlank(wanted.back()) &&
                     std::none_of(wanted.begin(), wanted.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!plain) {
    lowered = normalized(name);
    wanted = lowered;
  }
  // A name that is empty or all blanks ends here.
  if (wanted.empty()) return std::nullopt;
  const auto it = byName.find(wanted);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

std::string_view keyName(Key key) {
  const int i = static_cast<int>(key);
  // Guards the table index: Key::None, Key::Count and any value beyond give an empty view.
  if (i <= 0 || i >= kKeyCount) return {};
  return names()[i];
}

Key padButtonKey(int index) {
  return index >= 0 && index < kPadButtonCount ? offset(Key::JoystickButton0, index) : Key::None;
}

Key mouseButtonKey(int button) {
  return button >= 0 && button < kMouseButtonCount ? offset(Key::Mouse0, button) : Key::None;
}

int padButtonIndex(Key key) {
  // Computed as int, so keys before the run go negative and fail the range check. Mouse0 directly
  // follows JoystickButton15, so it gives 16 and is turned away as well.
  const int i = static_cast<int>(key) - static_cast<int>(Key::JoystickButton0);
  return i >= 0 && i < kPadButtonCount ? i : -1;
}

int mouseButtonIndex(Key key) {
  const int i = static_cast<int>(key) - static_cast<int>(Key::Mouse0);
  return i >= 0 && i < kMouseButtonCount ? i : -1;
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
  // Normalized on every call, unlike keyFromName, so a string is built each time.
  const std::string wanted = normalized(name);
  for (int i = 0; i < kPadAxisCount; ++i)
    if (wanted == kPadAxisNames[i]) return static_cast<PadAxis>(i);
  return std::nullopt;
}

std::string_view padAxisName(PadAxis axis) {
  const int i = static_cast<int>(axis);
  return i >= 0 && i < kPadAxisCount ? kPadAxisNames[i] : std::string_view{};
}

}  // namespace eng
