/*
 * Counts frames over the whole run, but overwrites the quad, batch and text figures each time.
 */
#include "engine/headless/headless_render_backend.h"

#include "engine/render/draw_list.h"

namespace eng {

void HeadlessRenderBackend::draw(const DrawList& frame) {
  ++frames;
  lastQuads = frame.quadCount();
  lastBatches = frame.batchCount();
  lastTexts = frame.texts.size();
}

}  // namespace eng
