/*
 * Builds the control list of the first-flight page from the current key bindings. onCreate cuts
 * the level's goal out of the scene's text once; each onEnable then writes the whole text anew
 * from KeyLines and that saved goal. KeyLines gets the movement part from MoveKeys and the fire
 * and pause parts from pressNames, and both join their names through joinOr.
 */
#include "ui/flight_controls_text.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/control_bindings.h"
#include "engine/render/text_mesh.h"
#include "ui/controls_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace starlane {
namespace {

using eng::Key;

std::string upper(std::string s) {
  // std::toupper is undefined for negative values, so each char passes through unsigned char
  // first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "A", "A OR B", "A, B OR C".
std::string joinOr(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name gets " OR " and the earlier ones a comma: for three names, i = 1 adds ", " and
    // i = 2 adds " OR ".
    if (i > 0) out += i + 1 == names.size() ? " OR " : ", ";
    out += names[i];
  }
  return out;
}

// The first `keys` keyboard keys and the first pad button of an action.
std::string pressNames(const eng::ControlBindings& controls, const char* action, std::size_t keys) {
  std::vector<std::string> names;
  // The pad button is held apart so that it comes last wherever it stands in the bindings, and
  // doesn't use up one of the `keys` places.
  std::string pad;
  for (Key k : controls.keysOf(action)) {
    if (eng::padButtonIndex(k) >= 0) {
      if (pad.empty()) pad = upper(controlKeyName(k));
    } else if (names.size() < keys) {
      names.push_back(upper(controlKeyName(k)));
    }
  }
  if (!pad.empty()) names.push_back(pad);
  return joinOr(names);
}

}  // namespace

std::string FlightControlsText::MoveKeys(const eng::ControlBindings& controls) {
  static constexpr std::array<const char*, 4> kDirections = {"up", "left", "down", "right"};
  std::array<std::vector<Key>, 4> keys;
  for (std::size_t i = 0; i < kDirections.size(); ++i)
    for (Key k : controls.keysOf(kDirections[i]))
      if (eng::padButtonIndex(k) < 0) keys[i].push_back(k);
  auto has = [&](std::size_t i, Key k) { return std::find(keys[i].begin(), keys[i].end(), k) != keys[i].end(); };

  std::vector<std::string> groups;
  std::vector<Key> named;
  const std::pair<const char*, std::array<Key, 4>> kSets[] = {{"ARROWS", {Key::Up, Key::Left, Key::Down, Key::Right}},
                                                              {"WASD", {Key::W, Key::A, Key::S, Key::D}}};
  // A set is named only when all four of its keys are bound, each to its own direction. With W
  // rebound, "WASD" is dropped and A, S and D count as the player's own keys.
  for (const auto& [name, set] : kSets) {
    bool whole = true;
    for (std::size_t i = 0; i < set.size(); ++i) whole = whole && has(i, set[i]);
    if (!whole) continue;
    groups.emplace_back(name);
    named.insert(named.end(), set.begin(), set.end());
  }
  // The player's own keys, up left down right; a direction without one shows its first key.
  std::string own;
  bool anyOwn = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Finds the direction's first key that no named set covers.
    auto it = std::find_if(keys[i].begin(), keys[i].end(),
                           [&](Key k) { return std::find(named.begin(), named.end(), k) == named.end(); });
    anyOwn = anyOwn || it != keys[i].end();
    const Key shown = it != keys[i].end() ? *it : keys[i].empty() ? Key::None : keys[i].front();
    own += (own.empty() ? "" : " ") + (shown == Key::None ? std::string("-") : upper(controlKeyName(shown)));
  }
  if (anyOwn) groups.push_back(own);
  groups.emplace_back("STICK");
  return joinOr(groups);
}

std::string FlightControlsText::KeyLines(const eng::ControlBindings& controls) {
  return MoveKeys(controls) + "  move the ship\n" + pressNames(controls, "fire", 3) + "  fire\n" +
         pressNames(controls, "pause", 2) + "  pause      ESC  options";
}

void FlightControlsText::onCreate() {
  created_ = true;
  if (auto* text = getComponent<eng::TextMesh>()) {
    // The scene's lines after the key lines: what the level asks of the player.
    std::size_t at = 0;
    // After three line breaks, `at` stands on the first character of the goal. A text with fewer
    // breaks ends the loop at npos and leaves the goal empty.
    for (int line = 0; line < kKeyLines && at != std::string::npos; ++line) {
      at = text->text.find('\n', at);
      if (at != std::string::npos) ++at;
    }
    goal_ = at == std::string::npos ? std::string() : text->text.substr(at);
  }
}

void FlightControlsText::onEnable() {
  auto* text = getComponent<eng::TextMesh>();
  // Until onCreate has saved the goal, writing here would overwrite the scene's text and lose it.
  if (!text || !created_) return;
  std::string lines;
  if (eng::World::find("Joystick")) lines = "DRAG ON THE LEFT  fly      HOLD ON THE RIGHT  fire\n";
  lines += KeyLines(playerControls());
  if (!goal_.empty()) lines += "\n" + goal_;
  text->text = lines;
}

}  // namespace starlane
