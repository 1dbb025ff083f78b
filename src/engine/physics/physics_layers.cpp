/*
 * Stores which layers meet as one 32-bit row per layer, and reads layer masks from scene files.
 * reset() and setIgnore() keep the matrix symmetric, so collides() can look up a pair in either
 * order.
 */
#include "engine/physics/physics_layers.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

void LayerMatrix::reset() {
  for (auto& row : rows_) row = ~0u;
  ++version_;
}

bool LayerMatrix::collides(int a, int b) const {
  // Objects on out-of-range layers meet everything rather than silently nothing.
  if (!validLayer(a) || !validLayer(b)) return true;
  return (rows_[a] >> b) & 1u;
}

void LayerMatrix::setIgnore(int a, int b, bool ignore) {
  if (!validLayer(a) || !validLayer(b)) return;
  if (ignore) {
    // Ignoring layers 8 and 11 clears bit 11 of row 8 and bit 8 of row 11.
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  } else {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  }
  ++version_;
}

// An out-of-range layer gets the full mask, in line with collides().
LayerMask LayerMatrix::maskOf(int layer) const { return validLayer(layer) ? LayerMask(rows_[layer]) : LayerMask::all(); }

bool FieldTraits<LayerMask>::load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // -1 and 4294967295 both mean every layer.
    long long v = j.get<long long>();
    if (v < -2147483648LL || v > 4294967295LL) {
      ctx.error("layer mask out of range");
      return false;
    }
    // The cast wraps negative values modulo 2^32, so -2 selects every layer except 0.
    out = LayerMask(static_cast<std::uint32_t>(v));
    return true;
  }
  if (j.is_array()) {
    // Built in a local, so a bad element leaves `out` untouched. [8, 11] gives 256 + 2048 = 2304.
    LayerMask m;
    for (const auto& e : j) {
      if (!e.is_number_integer() || !validLayer(e.get<int>())) {
        ctx.error("a layer list holds layer numbers from 0 to 31");
        return false;
      }
      m = m | LayerMask::of(e.get<int>());
    }
    out = m;
    return true;
  }
  ctx.error("expected a layer mask (an integer or a list of layer numbers)");
  return false;
}

}  // namespace eng
