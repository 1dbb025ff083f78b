#pragma once
// Named axes and buttons ("Horizontal", "Fire1", ...) and the keys, pad buttons and pad axes
// behind them, read from assets/input/bindings.json.

#include "engine/input/keys.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AxisBinding {
  std::string name;
  std::vector<Key> positive;  // keys and pad buttons (the d-pad) that push towards +1
  std::vector<Key> negative;
  std::vector<PadAxis> padAxes;
  float sensitivity = 3;  // units per second towards the raw value
  float gravity = 3;      // units per second back to 0 once released
  float deadZone = 0.2f;  // stick values up to this read as 0
  bool snap = true;       // on reversal jump to 0 before moving the other way

  bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;  // keys, pad buttons and mouse buttons

  bool operator==(const ButtonBinding&) const = default;
};

class InputBindings {
 public:
  // The desktop bindings the game ships with; bindings.json holds the same.
  static InputBindings defaults();

  // Reads the file. Missing, unreadable (not a regular file, over kMaxFileBytes) or broken, it
  // logs one clear line and returns defaults().
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static InputBindings load(const std::string& path);
  // Parses a bindings document. A broken one gives nullopt and a message in *error.
  // Axes and buttons the game needs but the document leaves out take their default binding.
  static std::optional<InputBindings> parse(std::string_view json, std::string* error = nullptr);

  const AxisBinding* axis(std::string_view name) const;
  const ButtonBinding* button(std::string_view name) const;
  const std::vector<AxisBinding>& axes() const { return axes_; }
  const std::vector<ButtonBinding>& buttons() const { return buttons_; }

  // Adds or replaces by name.
  void setAxis(AxisBinding binding);
  void setButton(ButtonBinding binding);

  bool operator==(const InputBindings&) const = default;

 private:
  std::vector<AxisBinding> axes_;
  std::vector<ButtonBinding> buttons_;
};

}  // namespace eng
