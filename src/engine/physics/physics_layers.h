#pragma once
// Layers in physics: masks that select layers for queries, and the matrix of
// which layers meet in contacts.
//
// An object's layer (0..31) is read from the object whenever it is needed, so
// moving an object to another layer takes effect at the next physics step.

#include "engine/core/fields.h"

#include <cstdint>

namespace eng {

constexpr int kLayerCount = 32;

// A set of layers; bit n stands for layer n. Scene files give either the
// bits as an integer (2048 = layer 11) or a list of layer numbers ([8, 11]).
struct LayerMask {
  std::uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t b) : bits(b) {}  // NOLINT: masks read as plain numbers
  static constexpr LayerMask all() { return LayerMask(~0u); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  static constexpr LayerMask of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask(0u);
  }
  constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Which layers meet in contacts. Symmetric; every pair meets by default.
class LayerMatrix {
 public:
  LayerMatrix() { reset(); }
  void reset();
  bool collides(int a, int b) const;
  void setIgnore(int a, int b, bool ignore);
  // The layers that `layer` meets.
  LayerMask maskOf(int layer) const;
  // Bumped on every change, so users can tell a cached filter is stale.
  std::uint32_t version() const { return version_; }

 private:
  std::uint32_t rows_[kLayerCount];
  std::uint32_t version_ = 0;
};

template <>
struct FieldTraits<LayerMask> {
  static bool load(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
};

}  // namespace eng
