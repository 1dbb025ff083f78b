#pragma once
// Named sorting layers, back to front, from assets/render/sorting_layers.json:
//   { "layers": ["Background", "Default", "ParticleLayer", "UI"] }
// Without the file (or with a broken one, logged) the order is Default, ParticleLayer, UI.
// An unknown name sorts as "Default" and is reported once.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  // Position of the layer, back to front.
  static int order(std::string_view name);
  static bool exists(std::string_view name);
  static const std::vector<std::string>& names();
  // Reads the table again from the running engine's asset folder (tests, data changes).
  static void reload();
  static void set(std::vector<std::string> names);
};

}  // namespace eng
