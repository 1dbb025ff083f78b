#pragma once
// A backend that draws nothing but keeps count, for headless runs, tests and benchmarks.

#include "engine/render/render_backend.h"

#include <cstddef>

namespace eng {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  void draw(const DrawList& frame) override;

  std::size_t frames = 0;
  std::size_t lastQuads = 0;
  std::size_t lastBatches = 0;
  std::size_t lastTexts = 0;
};

}  // namespace eng
