#pragma once
// What an object and its shown children draw, as one world-space box: the
// layout tests compare these with the view and with each other.

#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace starlane::test {

struct Box {
  float minX, maxX, minY, maxY;
  bool overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
  bool inside(const Box& o) const {
    constexpr float e = 1e-4f;
    return minX >= o.minX - e && maxX <= o.maxX + e && minY >= o.minY - e && maxY <= o.maxY + e;
  }
};

// Every enabled renderer with content, the object's own and its active children's.
inline Box drawnBy(const eng::SceneObject& o) {
  Box b{1e9f, -1e9f, 1e9f, -1e9f};
  for (eng::Renderer* r : o.getComponentsInChildren<eng::Renderer>()) {
    if (!r->enabled() || !r->hasContent()) continue;
    const eng::Bounds rb = r->bounds();
    b = {std::min(b.minX, rb.min().x), std::max(b.maxX, rb.max().x), std::min(b.minY, rb.min().y),
         std::max(b.maxY, rb.max().y)};
  }
  return b;
}

}  // namespace starlane::test
